#!/usr/bin/env python3
"""Draws the album window's own pictures.

"abmbtn.bmp": the attachment marks, a sheet of 96 x 168 pixels: 7 rows of 24 x 24 cells
(loudspeaker, microphone, memo pad, circle, triangle, board, diamond) in 4 columns of states
(normal, greyed, pressed, hot). Pure green is the transparent colour, so no drawn pixel is
pure green.
"altbtn.bmp": the signs laid on a blank caption-button face, cells of 16 x 16 in 7 columns and 2
rows (112 x 32): column 0 fix frames (row 0 fixed, row 1 free), 1 settings, 3 print, 4 list view,
5 photo information off, 6 on. Pure red is the transparent colour of the signs.
Run from this folder; the files it writes are committed beside it and named in ../albumwindow.rc.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp as write_bmp  # noqa: E402

CELL = 24
GREEN = (0, 255, 0)


def bmp(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b) with y from the top."""
    write_bmp(path, w, h, pixel)


def in_poly(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


# Each icon: (x, y) inside its 24 x 24 cell, centre of the pixel at (x + 0.5, y + 0.5) -> colour
# or None for the transparent background. The marks keep to the inner 22 x 22 pixels.
DARK = (40, 40, 48)


def loudspeaker(x, y):
    px, py = x + 0.5, y + 0.5
    body = [(4, 9), (8, 9), (13, 4), (13, 20), (8, 15), (4, 15)]
    if in_poly(px, py, body):
        edge = any(not in_poly(px + dx, py + dy, body) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return DARK if edge else (90, 110, 200)
    d = math.hypot(px - 12, py - 12)
    if px > 15 and abs(py - 12) < (px - 12) * 1.1:
        for r in (5.5, 8.5):
            if abs(d - r) < 0.9:
                return (40, 60, 170)
    return None


def microphone(x, y):
    px, py = x + 0.5, y + 0.5
    if abs(px - 12) <= 3.5 and 3 <= py <= 14:
        top = 6.5 if py < 6.5 else py
        if math.hypot(px - 12, top - 6.5) <= 3.5 and math.hypot(px - 12, max(py, 10.5) - 10.5 if py > 10.5 else 0) <= 3.5:
            edge = abs(px - 12) > 2.6 or py < 3.9 or py > 13.1
            return DARK if edge else (150, 150, 165)
    d = math.hypot(px - 12, py - 11)
    if py >= 11 and abs(d - 6) < 0.8:
        return DARK
    if abs(px - 12) < 0.8 and 17 <= py <= 20:
        return DARK
    if abs(py - 20) < 0.8 and 8 <= px <= 16:
        return DARK
    return None


def memo_pad(x, y):
    if 4 <= x <= 19 and 3 <= y <= 20:
        if x in (4, 19) or y in (3, 20):
            return DARK
        if y <= 5:
            return (200, 60, 50)
        if y in (9, 12, 15, 18) and 6 <= x <= 17:
            return (120, 140, 200)
        return (255, 255, 240)
    return None


def circle(x, y):
    d = math.hypot(x + 0.5 - 12, y + 0.5 - 12)
    if 6.3 <= d <= 9.7:
        return (220, 30, 30)
    return None


def triangle(x, y):
    px, py = x + 0.5, y + 0.5
    outer = [(12, 2.5), (21.5, 19.5), (2.5, 19.5)]
    inner = [(12, 8.5), (16.5, 16.5), (7.5, 16.5)]
    if in_poly(px, py, outer) and not in_poly(px, py, inner):
        return (30, 90, 220)
    return None


def board(x, y):
    if 3 <= x <= 20 and 4 <= y <= 16:
        if x in (3, 20) or y in (4, 16):
            return (120, 80, 40)
        if y == 8 and 6 <= x <= 13 or y == 12 and 6 <= x <= 17:
            return (235, 235, 235)
        return (30, 90, 60)
    if y >= 17 and y <= 20 and x in (6, 7, 16, 17):
        return (120, 80, 40)
    return None


def diamond(x, y):
    px, py = x + 0.5, y + 0.5
    d = abs(px - 12) + abs(py - 12)
    if d <= 10:
        if d > 8.8:
            return DARK
        if abs(px - 12) < 1.2 and (6.5 <= py <= 13 or 15.5 <= py <= 17.5):
            return DARK
        return (250, 190, 30)
    return None


ICONS = [loudspeaker, microphone, memo_pad, circle, triangle, board, diamond]


def state(c, col):
    if col == 0:
        return c
    if col == 1:  # greyed
        v = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
        v = 150 + v // 3
        return (v, v, v)
    if col == 2:  # pressed
        return tuple(x * 3 // 4 for x in c)
    return tuple(x + (255 - x) // 3 for x in c)  # hot


def sheet(x, y):
    col, row = x // CELL, y // CELL
    cx, cy = x % CELL, y % CELL
    if col == 2:  # pressed: one pixel down and right
        cx, cy = cx - 1, cy - 1
    c = ICONS[row](cx, cy) if 0 <= cx < CELL and 0 <= cy < CELL else None
    if c is None:
        return GREEN
    c = state(c, col)
    if c == GREEN:
        c = (0, 254, 0)
    return c


SIGN = 16
RED = (255, 0, 0)
INK = (60, 52, 44)


def sign(col, row, x, y):
    """One sign of 16 x 16, or None where the face shows."""
    px, py = x + 0.5, y + 0.5
    if col == 0:  # a pin: pushed in when the frames are fixed, lifted when free
        lift = 0 if row == 0 else 3
        if 5 <= x <= 10 and 2 - lift // 2 <= y <= 6 - lift // 2:
            return (200, 40, 40)
        if 3 <= x <= 12 and y == 7 - lift // 2:
            return (150, 30, 30)
        if x in (7, 8) and 8 - lift // 2 <= y <= 14 - lift:
            return INK
        if row == 0 and 2 <= x <= 13 and y == 14:
            return (120, 100, 80)
        return None
    if col == 1:  # settings: a cog
        import math
        d = math.hypot(px - 8, py - 8)
        a = math.atan2(py - 8, px - 8)
        tooth = 6.5 if math.cos(a * 8) > 0.3 else 5.2
        if d <= tooth and d >= 2.2:
            return INK
        return None
    if col == 3:  # print: a printer with its sheet
        if 4 <= x <= 11 and 1 <= y <= 5:
            return (255, 255, 255) if 5 <= x <= 10 and y >= 2 else INK
        if 1 <= x <= 14 and 6 <= y <= 11:
            return (90, 90, 100) if y in (6, 11) or x in (1, 14) else (170, 170, 180)
        if 4 <= x <= 11 and 11 <= y <= 14:
            return INK if x in (4, 11) or y == 14 else (255, 255, 255)
        return None
    if col == 4:  # list view: four small pictures
        for gx, gy in ((2, 2), (9, 2), (2, 9), (9, 9)):
            if gx <= x <= gx + 4 and gy <= y <= gy + 4:
                return INK if x in (gx, gx + 4) or y in (gy, gy + 4) else (90, 140, 210)
        return None
    if col in (5, 6):  # photo information: an "i" in a circle, grey when off
        import math
        on = col == 6
        d = math.hypot(px - 8, py - 8)
        if d <= 7:
            ring = (30, 90, 200) if on else (150, 150, 150)
            if d > 5.8:
                return ring
            if x in (7, 8) and (y in (3, 4) or 6 <= y <= 12):
                return ring
            return (255, 255, 255) if on else None
        return None
    return None


def signs(x, y):
    c = sign(x // SIGN, y // SIGN, x % SIGN, y % SIGN)
    if c is None:
        return RED
    return (254, c[1], c[2]) if c[0] == 255 and c[1] == 0 and c[2] == 0 else c


os.chdir(os.path.dirname(os.path.abspath(__file__)))
bmp('abmbtn.bmp', 4 * CELL, 7 * CELL, sheet)
bmp('altbtn.bmp', 7 * SIGN, 2 * SIGN, signs)

