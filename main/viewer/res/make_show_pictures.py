#!/usr/bin/env python3
"""Draws the pictures of the slide show and of the other full-screen views. Run from this
folder; the files it writes are committed beside it and named in ../viewer.rc.

sscpl.bmp, the slide show's control panel, 210 x 77: the strip of 210 x 20 four times, at
y = 0, 19, 38 and 57 for the button states normal, disabled, selected and pressed (each copy
shares its last row with the next one's first). Button i covers x = 19 i .. 19 i + 19: the
drag handle, previous, play, pause, stop, next, close; x = 133 .. 209 is the caption's ground.

shadowbk.bmp, the tile laid over the screen behind album play, the full-screen view and the
card view: 64 x 64 of soft grey cloth.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

EDGE = (70, 70, 78)
FACE = (214, 212, 204)
LIGHT = (250, 250, 246)
SHADOW = (150, 148, 140)
SELECTED = (196, 218, 250)
PRESSED = (170, 190, 226)
GLYPH = (20, 30, 60)
GREYED = (160, 160, 160)
CAPTION = (238, 236, 222)


def glyph(n, x, y):
    """True where button n's sign lies; x and y from -9 to 9 around the button's centre."""
    ax, ay = abs(x), abs(y)
    if n == 0:  # drag handle: two columns of dots
        return x in (-2, 2) and y % 3 == 0 and ay <= 6
    if n == 1:  # previous: a bar and a triangle pointing left
        return (x == -5 and ay <= 5) or (-3 <= x <= 5 and ay <= (x + 3) * 5 // 8)
    if n == 2:  # play: a triangle pointing right
        return -4 <= x <= 5 and ay <= (5 - x) * 6 // 9
    if n == 3:  # pause: two bars
        return ay <= 5 and (-4 <= x <= -2 or 2 <= x <= 4)
    if n == 4:  # stop: a square
        return ax <= 4 and ay <= 4
    if n == 5:  # next: a triangle pointing right and a bar
        return (x == 5 and ay <= 5) or (-5 <= x <= 3 and ay <= (3 - x) * 5 // 8)
    if n == 6:  # close: a cross
        return ax <= 5 and ay <= 5 and (abs(x - y) <= 1 or abs(x + y) <= 1)
    return False


def button(n, state, lx, ly):
    if lx in (0, 19) or ly in (0, 19):
        return EDGE
    ground = {0: FACE, 1: FACE, 2: SELECTED, 3: PRESSED}[state]
    top, bottom = (SHADOW, LIGHT) if state == 3 else (LIGHT, SHADOW)
    if lx == 1 or ly == 1:
        return top
    if lx == 18 or ly == 18:
        return bottom
    shift = 1 if state == 3 else 0
    if glyph(n, lx - 10 - shift, ly - 10 - shift):
        return GREYED if state == 1 else GLYPH
    return ground


def caption(lx, ly):
    if ly in (0, 19) or lx == 209 - 133:
        return EDGE
    if ly == 1 or lx == 0:
        return SHADOW
    return CAPTION


def panel(x, y):
    state = min(3, y // 19)
    ly = y - 19 * state
    if x >= 133:
        return caption(x - 133, ly)
    n = min(6, x // 19)
    lx = x - 19 * n
    if lx == 0 and n > 0:  # the column shared with the button to the left
        return EDGE
    return button(n, state, lx, ly)


def cloth(x, y):
    v = 176 + ((x * 7 + y * 13) % 11) - 5 + (8 if (x // 4 + y // 4) % 2 else 0)
    return (v, v, v + 4)


write_bmp('sscpl.bmp', 210, 77, panel)
write_bmp('shadowbk.bmp', 64, 64, cloth)
