#!/usr/bin/env python3
"""Draws Setup's two icons and writes them as .ico files beside this script.

setup.ico (IDI_SETUP in resource.h): a carton with a green arrow going into it.
remove.ico (IDI_REMOVE): the same carton with a red cross over it.
Each file holds 16, 32 and 48 pixel images, 32 bits per pixel with alpha.
Run it again after changing a drawing and commit the .ico files with it.
"""
import os
import struct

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


def bmp_entry(img):
    size = len(img)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(struct.pack('BBBB', b, g, r, a)
                      for row in reversed(img) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # alpha carries the transparency
    return header + pixels + mask


def write_ico(path, images):
    entries = [bmp_entry(img) for img in images]
    out = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for img, data in zip(images, entries):
        size = len(img)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(entries))


here = os.path.dirname(os.path.abspath(__file__))
sizes = (16, 32, 48)
write_ico(os.path.join(here, 'setup.ico'), [arrow(carton(s)) for s in sizes])
write_ico(os.path.join(here, 'remove.ico'), [cross(carton(s)) for s in sizes])
