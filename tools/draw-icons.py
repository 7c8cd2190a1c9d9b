#!/usr/bin/env python3
"""Draws the timer's two icons and writes them as .ico files (16, 32 and 48 pixels,
32-bit colour with alpha, stored as PNG, see ico_file.py). No libraries needed: the shapes are described as signed distance tests,
sampled 4 x 4 times per pixel for smooth edges.

  quib.ico        QUIB_ICON (timer/resources/resource.h): a stopwatch with a red hand
  quib_alarm.ico  QUIB_ICON_SECOND: an hourglass

Usage: tools/draw-icons.py OUTPUT_FOLDER
"""
import math
import sys

from ico_file import write_ico

SIZES = (16, 32, 48)
SAMPLES = 4


def stopwatch(x, y):
    """Colour (r, g, b, a) at (x, y) in a unit square, y downwards; None for empty."""
    cx, cy, r = 0.5, 0.56, 0.40
    d = math.hypot(x - cx, y - cy)
    # Crown and button on top.
    if abs(x - cx) < 0.07 and 0.06 < y < 0.17:
        return (90, 90, 100, 255)
    if abs(x - cx) < 0.13 and 0.03 < y < 0.08:
        return (120, 120, 130, 255)
    if d <= r:
        if d > r - 0.07:
            return (40, 60, 140, 255)          # blue rim
        # Red hand from the centre towards two o'clock.
        angle = math.radians(-60)
        hx, hy = math.cos(angle), math.sin(angle)
        px, py = x - cx, y - cy
        along = px * hx + py * hy
        across = abs(-px * hy + py * hx)
        if -0.03 < along < r - 0.1 and across < 0.035:
            return (210, 30, 30, 255)
        if d < 0.05:
            return (30, 30, 30, 255)
        # Twelve ticks.
        a = math.atan2(y - cy, x - cx)
        step = 2 * math.pi / 12
        if d > r - 0.15 and abs((a + step / 2) % step - step / 2) * d < 0.018:
            return (30, 30, 30, 255)
        return (250, 250, 245, 255)            # face
    return None


def hourglass(x, y):
    top, bottom = 0.12, 0.88
    if (0.14 < x < 0.86) and (0.05 < y < top or bottom < y < 0.95):
        return (120, 70, 30, 255)              # wooden caps
    if top <= y <= bottom:
        t = abs(y - 0.5) / (0.5 - top)         # 0 at the waist, 1 at the caps
        half = 0.05 + 0.28 * t
        if abs(x - 0.5) <= half:
            if abs(x - 0.5) > half - 0.05:
                return (60, 80, 150, 255)      # glass edge
            # Sand: a heap in the lower bulb, a thin stream through the waist.
            if y > 0.5 and y > 0.88 - 0.25 * (1 - abs(x - 0.5) / 0.33):
                return (230, 180, 60, 255)
            if y < 0.5 and y > 0.32 and abs(x - 0.5) < half - 0.05:
                return (230, 180, 60, 255)
            if abs(x - 0.5) < 0.02:
                return (230, 180, 60, 255)
            return (225, 240, 250, 255)        # empty glass
    return None


def render(shape, size):
    """Rows top first of (r, g, b, a)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shape((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                r, g, b = (acc[i] / acc[3] for i in range(3))
            else:
                r = g = b = 0
            row.append((round(r), round(g), round(b), round(alpha * 255)))
        rows.append(row)
    return rows


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    write_ico(folder + '/quib.ico', [render(stopwatch, s) for s in SIZES])
    write_ico(folder + '/quib_alarm.ico', [render(hourglass, s) for s in SIZES])
