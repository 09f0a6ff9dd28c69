#!/usr/bin/env python3
"""Draws the album window's built-in skin, used while no album design pack provides one.

"abmsfc.bmp": the eight page surfaces, tiles of 48 x 48 pixels side by side (384 x 48).
"abmsfcm.bmp": the eight gutter strips down the middle of the pages, 24 x 48 each (192 x 48);
  column 0 of each is the plain paper the stacked page edges are drawn with.
"deskhl.bmp": the desk above and below the pages, 640 x 46 (rows 0-24 the title band, 25-30
  the strip just above the pages, 31-45 the strip below them).
"deskvl.bmp": the desk beside the pages, 30 x 480 (left half left of the pages, right half
  right of them).
"abmwbtn.bmp": the caption-button faces, square cells of 24 x 24 side by side (168 x 24): 0 close,
  1 minimise, 6 a blank face (2 to 5 blank too).
"altbtn.bmp": the signs laid on a blank face, cells of 16 x 16 in 7 columns and 2 rows
  (112 x 32): column 0 fix frames (row 0 fixed, row 1 free), 1 settings, 3 print, 4 list view,
  5 photo information off, 6 on. Pure red is the transparent colour of the signs.
Run from this folder; the files it writes are committed beside it and named in ../albumwindow.rc.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

TILE, GUTTER = 48, 24

# Paper of each page surface: cream, white, sky, mint, blush, squared, grey, lavender.
PAPER = [(252, 250, 242), (255, 255, 255), (238, 246, 252), (240, 250, 240),
         (253, 242, 242), (250, 249, 240), (242, 242, 242), (246, 242, 252)]


def grain(x, y, seed):
    """A small repeatable unevenness of the paper, -2..2, continuous across the tile edges."""
    v = ((x % TILE) * 7919 + (y % TILE) * 104729 + seed * 31337) & 0xFFFF
    return (v % 5) - 2


def surface(x, y):
    d, tx, ty = x // TILE, x % TILE, y
    r, g, b = PAPER[d]
    n = grain(tx, ty, d)
    if d == 5 and (tx % 12 == 0 or ty % 12 == 0):  # squared paper
        return (r - 22, g - 16, b - 4)
    return (r + n, g + n, b + n)


def gutter(x, y):
    d, gx = x // GUTTER, x % GUTTER
    r, g, b = PAPER[d]
    # Darker towards the fold at the middle of the strip.
    depth = abs(gx - (GUTTER - 1) / 2) / ((GUTTER - 1) / 2)  # 1 at the edges, 0 at the fold
    shade = int((1 - depth) ** 2 * 46)
    return (r - shade, g - shade, b - shade)


WOOD = (92, 74, 58)


def wood(x, y, lean):
    """Dark wood with slow streaks along `lean` (0 across, 1 down)."""
    t = y if lean == 0 else x
    s = ((t * 37 + (x + y) // 9 * 11) % 23) - 11
    r, g, b = WOOD
    return (r + s // 3, g + s // 3, b + s // 4)


def desk_h(x, y):
    if y < 25:  # title band: a little lighter, a fine line at its foot
        r, g, b = wood(x, y, 0)
        return (r - 14, g - 12, b - 10) if y == 24 else (r + 10, g + 8, b + 6)
    return wood(x, y, 0)


def desk_v(x, y):
    return wood(x, y, 1)


FACE, SIGN = 24, 16
RED = (255, 0, 0)
INK = (60, 52, 44)


def face_cell(x, y):
    """A raised light face with a darker rim."""
    if x in (0, FACE - 1) or y in (0, FACE - 1):
        return (120, 108, 92)
    if x == 1 or y == 1:
        return (250, 246, 236)
    if x == FACE - 2 or y == FACE - 2:
        return (176, 166, 148)
    return (228, 220, 202)


def caption_faces(x, y):
    c, cx = x // FACE, x % FACE
    base = face_cell(cx, y)
    if c == 0 and 6 <= cx <= 17 and 6 <= y <= 17 and (abs(cx - y) <= 1 or abs(cx + y - 23) <= 1):
        return INK
    if c == 1 and 7 <= cx <= 16 and 15 <= y <= 17:
        return INK
    return base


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
write_bmp('abmsfc.bmp', 8 * TILE, TILE, surface)
write_bmp('abmsfcm.bmp', 8 * GUTTER, TILE, gutter)
write_bmp('deskhl.bmp', 640, 46, desk_h)
write_bmp('deskvl.bmp', 30, 480, desk_v)
write_bmp('abmwbtn.bmp', 7 * FACE, FACE, caption_faces)
write_bmp('altbtn.bmp', 7 * SIGN, 2 * SIGN, signs)
