"""Draws bitmap 400 of the sorting editors: three 16 x 16 pictures side by side, a dotted
horizontal stub, the same stub with a dotted line down, and a yellow warning triangle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

WHITE = (255, 255, 255)
DOTS = (128, 128, 128)
YELLOW = (250, 210, 20)
EDGE = (120, 80, 0)
BLACK = (0, 0, 0)


def stub(x, y):
    return DOTS if y == 8 and 2 <= x <= 14 and x % 2 == 0 else WHITE


def open_stub(x, y):
    if stub(x, y) != WHITE:
        return DOTS
    return DOTS if x == 8 and 8 <= y <= 15 and y % 2 == 0 else WHITE


def warning(x, y):
    # A triangle with its point at the top middle and its base on row 14.
    if y < 1 or y > 14:
        return WHITE
    half = (y - 1) * 7.5 / 13.0
    left, right = 7.5 - half, 7.5 + half
    if x < left - 0.5 or x > right + 0.5:
        return WHITE
    if x < left + 0.7 or x > right - 0.7 or y == 14:
        return EDGE
    if x in (7, 8) and (4 <= y <= 9 or 11 <= y <= 12):
        return BLACK
    return YELLOW


def pixel(x, y):
    return (stub, open_stub, warning)[x // 16](x % 16, y)


write_bmp(sys.argv[1], 48, 16, pixel)
