#!/usr/bin/env python3
"""Draws the viewer's own pictures. Run from this folder; the files it writes are committed
beside it and named in ../viewer.rc.

mpimgcpl.bmp, the multi-page panel, one strip of 128 x 104: button faces of 32 x 32 at
x = 0 (previous, no earlier page), 32 (previous), 64 (next), 96 (next, no later page), at
y = 0 raised and y = 32 pressed; the panel face of 128 x 40 at (0, 64).
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

FACE, LIGHT, SHADOW, DARK = (212, 208, 200), (255, 255, 255), (128, 128, 128), (64, 64, 64)
ARROW, GREYED = (0, 0, 0), (160, 160, 160)

def bevel(x, y, w, h, pressed):
    """The colour of the button or panel border at (x, y) inside w x h, else None."""
    top, bottom = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    if x == 0 or y == 0:
        return top
    if x == w - 1 or y == h - 1:
        return bottom
    if not pressed and (x == w - 2 or y == h - 2):
        return SHADOW
    return None

def button(x, y, n, pressed):
    edge = bevel(x, y, 32, 32, pressed)
    if edge:
        return edge
    shift = 1 if pressed else 0
    ax, ay = x - 16 - shift, abs(y - 16 - shift)
    colour = GREYED if n in (0, 3) else ARROW
    # a triangle 10 wide, pointing left for the previous page, right for the next
    if n < 2 and -5 <= ax <= 5 and ay <= (ax + 5) * 0.8:
        return colour
    if n >= 2 and -5 <= ax <= 5 and ay <= (5 - ax) * 0.8:
        return colour
    return FACE

def panel(x, y):
    if y < 64:
        return button(x % 32, y % 32, x // 32, y >= 32)
    return bevel(x, y - 64, 128, 40, False) or FACE

write_bmp('mpimgcpl.bmp', 128, 104, panel)

# preview.bmp, the built-in picture of the quality dialog when it has no file to show: a
# bridge over a river under a sky, with fine stripes and edges where compression shows.
import math

def preview(x, y):
    if 150 <= y <= 158 and 30 <= x <= 290:                     # the deck
        return (90, 90, 96) if y in (150, 158) else (170, 170, 175)
    for px in (80, 160, 240):                                  # the piers
        if abs(x - px) <= 6 and 158 < y < 210:
            return (140, 130, 120) if (x + y) % 7 else (110, 100, 90)
    if 140 <= y < 150 and 30 <= x <= 290 and x % 12 < 2:      # the rail posts
        return (60, 60, 60)
    if y < 150:                                                # the sky and a cloud
        cloud = math.hypot((x - 220) / 40.0, (y - 50) / 16.0) < 1
        return (250, 250, 250) if cloud else (110 + y // 3, 160 + y // 5, 235)
    if y < 210:                                                # the far bank
        return (70 + (x * 7 + y * 3) % 40, 120 + (x * 3) % 30, 60)
    ripple = int(8 * math.sin(x / 6.0 + y / 2.0))              # the river
    return (40 + ripple, 90 + ripple, 150 + ripple)

write_bmp('preview.bmp', 320, 240, preview)
