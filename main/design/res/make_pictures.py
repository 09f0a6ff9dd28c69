#!/usr/bin/env python3
"""Draws the program's own pictures of decoration and design.

  COVER0.JPG ... COVER6.JPG  316 x 453, the built-in covers: book cloth of one colour each with
                             a gold border (6 is the deleted-images album's grey)
  SPINE0.JPG ... SPINE6.JPG  45 x 398, their spines, with gold bands near both ends
  dbmark.bmp                 32 x 32, the mark of a database album on its cover
  protectmark.bmp            20 x 20, the padlock of a password-protected album (the top-left
                             pixel's colour is transparent)
  closeimg.bmp               32 x 32, the close button of the full-screen view
  trash.bmp                  60 x 60, the cover editor's trash corner (top-left pixel transparent)
The covers go through cjpeg (libjpeg-turbo-progs). Run from this folder; the files it writes are
committed beside it and named in ../design.rc and ../packs/album_pack.rc.in.
"""
import math
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

CLOTH = [(40, 70, 140), (130, 30, 40), (30, 100, 60), (110, 70, 30), (70, 40, 110), (30, 90, 110), (90, 90, 90)]
GOLD = (222, 188, 96)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def weave(x, y):
    """The cloth's fine weave, -6..6."""
    return ((x * 7 + y * 3) % 5 - 2) * 2 + (1 if (x // 2 + y // 2) % 2 else -1)


def cover(n):
    c = CLOTH[n]

    def pixel(x, y):
        w, h = 316, 453
        shade = 1.0 - 0.18 * (x / w) - 0.10 * (y / h)
        base = tuple(v * shade + weave(x, y) for v in c)
        # A double gold rule inset from the edges.
        for inset, width in ((18, 3), (26, 1)):
            inside = inset <= x < w - inset and inset <= y < h - inset
            ring = inside and not (inset + width <= x < w - inset - width and inset + width <= y < h - inset - width)
            if ring:
                return mix(base, GOLD, 0.85)
        # A small ornament low on the cover.
        d = math.hypot(x - w / 2, y - (h - 70))
        if 10 <= d <= 13:
            return mix(base, GOLD, 0.8)
        return base
    return 316, 453, pixel


def spine(n):
    c = CLOTH[n]

    def pixel(x, y):
        w = 45
        shade = 1.0 - 0.45 * abs(x - w / 2) / (w / 2)
        base = tuple(v * shade + weave(x, y) * 0.6 for v in c)
        if 26 <= y <= 31 or 366 <= y <= 371:
            return mix(base, GOLD, 0.8)
        if 34 <= y <= 35 or 362 <= y <= 363:
            return mix(base, GOLD, 0.5)
        return base
    return 45, 398, pixel


def jpeg(path, size):
    w, h, pixel = size
    with tempfile.TemporaryDirectory() as tmp:
        bmp = os.path.join(tmp, 'p.bmp')
        write_bmp(bmp, w, h, pixel)
        data = subprocess.run(['cjpeg', '-quality', '88', bmp], check=True, capture_output=True).stdout
    with open(path, 'wb') as f:
        f.write(data)


def dbmark(x, y):
    """A stack of three discs: the album's pictures lie in a database."""
    for cy in (9, 16, 23):
        dx, dy = (x - 15.5) / 11.0, (y - cy) / 4.0
        if dx * dx + dy * dy <= 1.0:
            return (250, 250, 250) if dx * dx + dy * dy > 0.7 else (60, 140, 220)
    return (200, 40, 40) if 2 <= x <= 29 and 2 <= y <= 29 else (255, 255, 255)


MAGENTA = (255, 0, 255)


def protectmark(x, y):
    body = 4 <= x <= 15 and 9 <= y <= 17
    shackle = 6 <= x <= 13 and 2 <= y <= 9 and not (8 <= x <= 11 and y >= 4)
    if body:
        return (150, 110, 20) if y in (9, 17) or x in (4, 15) else (230, 190, 60)
    if shackle:
        return (120, 120, 130)
    return MAGENTA


def closeimg(x, y):
    # White is what the full-screen view leaves out around the button; the cross is a shade
    # off white so that it stays.
    d = math.hypot(x - 15.5, y - 15.5)
    if d > 15:
        return (255, 255, 255)
    if 9 <= x <= 22 and 9 <= y <= 22 and (abs(x - y) <= 1 or abs(x + y - 31) <= 1):
        return (250, 250, 246)
    return (200, 40, 40) if d < 14 else (120, 20, 20)


def trash(x, y):
    """A waste bin with a lid."""
    lid = 8 <= x <= 51 and 10 <= y <= 15
    knob = 24 <= x <= 35 and 6 <= y <= 9
    t = (y - 17) / 38.0
    left, right = 12 + 4 * t, 47 - 4 * t
    bin_ = 17 <= y <= 55 and left <= x <= right
    if lid or knob:
        return (90, 100, 110)
    if bin_:
        if int(x - left) % 8 == 4:
            return (110, 120, 130)
        return (160, 170, 180)
    return MAGENTA


os.chdir(os.path.dirname(os.path.abspath(__file__)))
for n in range(len(CLOTH)):
    jpeg('COVER%d.JPG' % n, cover(n))
    jpeg('SPINE%d.JPG' % n, spine(n))
write_bmp('dbmark.bmp', 32, 32, dbmark)
write_bmp('protectmark.bmp', 20, 20, protectmark)
write_bmp('closeimg.bmp', 32, 32, closeimg)
write_bmp('trash.bmp', 60, 60, trash)
