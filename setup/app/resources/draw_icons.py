#!/usr/bin/env python3
"""Draws Setup's two icons and writes them as .ico files beside this script.

setup.ico (IDI_SETUP in resource.h): a carton with a green arrow going into it.
remove.ico (IDI_REMOVE): the same carton with a red cross over it.
Each file holds 16, 32 and 48 pixel images, 32 bits per pixel with alpha, stored as PNG
(see tools/ico_file.py).
Run it again after changing a drawing and commit the .ico files with it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from ico_file import write_ico  # noqa: E402

CARTON = (196, 140, 72, 255)
CARTON_DARK = (140, 96, 44, 255)
CARTON_LID = (222, 176, 110, 255)
GREEN = (40, 168, 60, 255)
RED = (210, 40, 40, 255)
OUTLINE = (60, 40, 20, 255)


def carton(size):
    """A size x size RGBA image (rows top first) with the carton drawn in."""
    img = [[(0, 0, 0, 0)] * size for _ in range(size)]
    left, right = size * 3 // 16, size * 13 // 16
    top, bottom = size * 7 // 16, size * 15 // 16
    for y in range(top, bottom):
        for x in range(left, right):
            edge = x in (left, right - 1) or y in (top, bottom - 1)
            lid = y < top + max(1, size // 8)
            img[y][x] = OUTLINE if edge else (CARTON_LID if lid else CARTON)
    middle = (left + right) // 2
    for y in range(top + max(1, size // 8), bottom - 1):
        img[y][middle] = CARTON_DARK
    return img


def arrow(img):
    size = len(img)
    middle = size // 2
    shaft = max(1, size // 10)
    for y in range(size // 16, size * 7 // 16):
        for x in range(middle - shaft, middle + shaft):
            img[y][x] = GREEN
    head = size * 3 // 16
    base = size * 5 // 16
    for row in range(head + 1):
        y = base + row
        for x in range(middle - head + row, middle + head - row):
            if 0 <= y < size:
                img[y][x] = GREEN
    return img


def cross(img):
    size = len(img)
    width = max(1, size // 12)
    for i in range(size // 8, size * 7 // 8):
        for d in range(-width, width + 1):
            for x, y in ((i + d, i), (size - 1 - i + d, i)):
                if 0 <= x < size:
                    img[y][x] = RED
    return img


here = os.path.dirname(os.path.abspath(__file__))
sizes = (16, 32, 48)
write_ico(os.path.join(here, 'setup.ico'), [arrow(carton(s)) for s in sizes])
write_ico(os.path.join(here, 'remove.ico'), [cross(carton(s)) for s in sizes])
