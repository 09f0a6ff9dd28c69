#!/usr/bin/env python3
"""Draws the pictures of the default album design pack "RESABM.GPT".

make_album_pack.py OUTDIR writes, as 24-bit Windows bitmaps:
  DESK.bmp         640 x 480, the desk the open book lies on (its size is the album window's)
  DESKHL.bmp       640 x 46, the desk above and below the pages (rows 0-24 the title band, 25-30
                   the strip just above the pages, 31-45 the strip below them)
  DESKVL.bmp       30 x 480, the desk beside the pages (left half left of them, right half right)
  ABMSFC.bmp       48 x 384, the eight page surfaces, tiles of 48 x 48 stacked from the top
  ABMSFCM.bmp      192 x 48, the eight gutter strips down the middle of the pages, 24 x 48 side
                   by side; column 0 of each is the plain paper the stacked page edges are drawn with
  ABMFOCUS.bmp     32 x 16, the album's focus mark: active left, inactive right
  LINKIMG.bmp      16 x 16, the mark of a frame that holds a link
  LOSSIMG.bmp      16 x 16, the mark of a frame whose file is missing
  ABMPCURL.bmp     56 x 224, the page-turn corners of the eight page surfaces stacked from the
                   top: in each band of 56 x 28 the page's left-hand corner left, its right-hand one right
  ABMPCURLTMP.bmp  56 x 28, what every corner looks like: white where the band shows, pure red
                   where the desk shows through, the fold's shading between
  ABMWBTN.bmp      168 x 24, the caption-button faces, square cells of 24 side by side: 0 close,
                   1 minimise, 6 a blank face (2 to 5 blank too)
"""
import math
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
    d, tx, ty = y // TILE, x, y % TILE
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


def desk(x, y):
    """The whole desk: the wood with a soft light from the top left."""
    r, g, b = wood(x, y, 0)
    lift = int(10 * (1 - (x + y) / 1120.0))
    return (r + lift, g + lift, b + lift)


def focus(x, y):
    """A small gem: amber while the album is active, grey while it is not."""
    active = x < 16
    cx, cy = x % 16 - 7.5, y - 7.5
    d = abs(cx) + abs(cy)
    if d > 7:
        return (92, 74, 58)
    base = (236, 196, 80) if active else (150, 140, 128)
    light = 1.15 - 0.05 * (cx + cy)
    if d > 6:
        return tuple(int(v * 0.6) for v in base)
    return tuple(min(255, int(v * light)) for v in base)


def link_mark(x, y):
    """Two chain links on white."""
    for ox, oy in ((5, 9), (10, 6)):
        d = math.hypot((x - ox) / 1.2, y - oy)
        if 2.2 <= d <= 3.6:
            return (40, 90, 190)
    return (255, 255, 255)


def loss_mark(x, y):
    """A red cross on white: the frame's file is gone."""
    if 2 <= x <= 13 and 2 <= y <= 13 and (abs(x - y) <= 1 or abs(x + y - 15) <= 1):
        return (210, 30, 30)
    return (255, 255, 255)


CURL = 28
RED = (255, 0, 0)


def curl_template(x, y):
    """The corner square: the folded-back paper towards the page, the desk beyond the fold."""
    right = x >= CURL      # the right-hand corner; the left-hand one is its mirror
    lx = x - CURL if right else CURL - 1 - x
    along = lx + y          # 0 at the page's inner corner, 2 (CURL - 1) at the outer one
    if along > CURL - 1:
        return RED
    # Shadow of the fold along the diagonal, paper (white, the band shows) inside.
    gap = CURL - 1 - along
    if gap < 3:
        return (150, 140, 124)
    if gap < 6:
        return (214, 206, 190)
    return (255, 255, 255)


def curl_band(x, y):
    r, g, b = PAPER[y // CURL]
    return (r - 6, g - 6, b - 6)


FACE = 24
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


out = sys.argv[1]
write_bmp(os.path.join(out, 'DESK.bmp'), 640, 480, desk)
write_bmp(os.path.join(out, 'DESKHL.bmp'), 640, 46, desk_h)
write_bmp(os.path.join(out, 'DESKVL.bmp'), 30, 480, desk_v)
write_bmp(os.path.join(out, 'ABMSFC.bmp'), TILE, 8 * TILE, surface)
write_bmp(os.path.join(out, 'ABMSFCM.bmp'), 8 * GUTTER, TILE, gutter)
write_bmp(os.path.join(out, 'ABMFOCUS.bmp'), 32, 16, focus)
write_bmp(os.path.join(out, 'LINKIMG.bmp'), 16, 16, link_mark)
write_bmp(os.path.join(out, 'LOSSIMG.bmp'), 16, 16, loss_mark)
write_bmp(os.path.join(out, 'ABMPCURL.bmp'), 2 * CURL, 8 * CURL, curl_band)
write_bmp(os.path.join(out, 'ABMPCURLTMP.bmp'), 2 * CURL, CURL, curl_template)
write_bmp(os.path.join(out, 'ABMWBTN.bmp'), 7 * FACE, FACE, caption_faces)
