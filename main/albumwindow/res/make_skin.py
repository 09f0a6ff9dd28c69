#!/usr/bin/env python3
"""Draws the album window's built-in skin, used while no album design pack provides one.

"abmsfc.bmp": the eight page surfaces, tiles of 48 x 48 pixels side by side (384 x 48).
"abmsfcm.bmp": the eight gutter strips down the middle of the pages, 24 x 48 each (192 x 48);
  column 0 of each is the plain paper the stacked page edges are drawn with.
"deskhl.bmp": the desk above and below the pages, 640 x 46 (rows 0-24 the title band, 25-30
  the strip just above the pages, 31-45 the strip below them).
"deskvl.bmp": the desk beside the pages, 30 x 480 (left half left of the pages, right half
  right of them).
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


os.chdir(os.path.dirname(os.path.abspath(__file__)))
write_bmp('abmsfc.bmp', 8 * TILE, TILE, surface)
write_bmp('abmsfcm.bmp', 8 * GUTTER, TILE, gutter)
write_bmp('deskhl.bmp', 640, 46, desk_h)
write_bmp('deskvl.bmp', 30, 480, desk_v)
