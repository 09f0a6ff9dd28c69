#!/usr/bin/env python3
"""Draws the bookshelf window's own pictures: the marks, the default
bookshelf design pack's images, the default bookend and the BOX pictures.

Run from this folder; the files it writes are committed beside it (res/) and in ../resbks/,
../design/ and are named in shelfwindow.rc, resbks.rc and the CMake lists.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp as write_bmp  # noqa: E402

def bmp(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b) with y from the top."""
    write_bmp(path, w, h, pixel)

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

def wood(x, y, base=(150, 100, 58), dark=(105, 66, 34)):
    grain = 0.5 + 0.5 * math.sin(y * 0.09 + math.sin(x * 0.021) * 3.0 + x * 0.004)
    return mix(base, dark, grain * 0.6)

# --- marks (white is transparent) ---
def key(x, y):
    cx, cy = 5, 5
    if (x - cx) ** 2 + (y - cy) ** 2 <= 16 and (x - cx) ** 2 + (y - cy) ** 2 >= 4:
        return (200, 160, 20)
    if 4 <= y <= 6 and 8 <= x <= 14:
        return (200, 160, 20)
    if 7 <= y <= 9 and x in (12, 14):
        return (200, 160, 20)
    return (255, 255, 255)
bmp('key.bmp', 16, 12, key)

def focus(x, y):
    # two downward triangles: focus (yellow) and selection (light blue); black is transparent
    half = 16
    lx = x % half
    inside = y < 12 and abs(lx - 8) <= (12 - y) * 0.6
    if not inside:
        return (0, 0, 0)
    edge = abs(lx - 8) > (12 - y) * 0.6 - 1.2 or y == 0
    if x < half:
        return (120, 80, 0) if edge else (255, 220, 40)
    return (0, 60, 120) if edge else (90, 200, 255)
bmp('focus.bmp', 32, 12, focus)

def badge(text_color):
    def f(x, y):
        if 1 <= x <= 18 and 1 <= y <= 12:
            if x in (1, 18) or y in (1, 12):
                return (40, 40, 40)
            return text_color
        return (255, 255, 255)
    return f
bmp('dbabm.bmp', 20, 14, badge((60, 150, 230)))
bmp('linkabm.bmp', 20, 14, badge((90, 190, 90)))
bmp('dbabm2.bmp', 20, 14, badge((230, 140, 40)))

def info(x, y):
    state = y // 32
    ly = y % 32
    if state == 0:
        return (128, 128, 128)
    r = (x - 25) ** 2 + (ly - 7) ** 2
    if r <= 20:
        return (255, 60, 40) if state == 1 else (255, 200, 40)
    return (128, 128, 128)
bmp('info.bmp', 32, 96, info)

# --- the default bookshelf design pack ---
PACK = '../resbks'
def bar(x, y):
    t = y / 78.0
    c = mix((70, 45, 25), (35, 22, 12), t)
    if y in (0, 77):
        return (20, 12, 6)
    return mix(c, (90, 60, 35), 0.15 * math.sin(x * 0.05))
bmp(os.path.join(PACK, 'bar.bmp'), 640, 78, bar)

GLYPH = ['select', 'zedir', 'backup', 'delivout', 'setting', 'manual', 'info', 'minimize', 'exit']
def qbtn(x, y):
    cell, lx = divmod(x, 32)
    face = mix((200, 170, 120), (150, 115, 70), y / 32.0)
    if lx in (0, 31) or y in (0, 31):
        return (60, 40, 20)
    g = GLYPH[cell]
    ink = (50, 30, 10)
    if g == 'exit' and (abs(lx - y) <= 1 or abs(lx - (31 - y)) <= 1) and 8 <= y <= 23:
        return ink
    if g == 'minimize' and 20 <= y <= 22 and 8 <= lx <= 23:
        return ink
    if g == 'info' and ((lx - 16) ** 2 + (y - 16) ** 2 <= 64 and (lx - 16) ** 2 + (y - 16) ** 2 >= 36 or (lx in (15, 16) and 13 <= y <= 20)):
        return ink
    if g == 'manual' and 8 <= y <= 24 and lx in (8, 15, 16, 23) or g == 'manual' and y in (8, 24) and 8 <= lx <= 23:
        return ink
    if g == 'setting' and (lx - 16) ** 2 + (y - 16) ** 2 <= 49 and (lx - 16) ** 2 + (y - 16) ** 2 >= 16:
        return ink
    if g == 'delivout' and ((lx in (15, 16) and 7 <= y <= 20) or (y - 20 >= abs(lx - 15.5) - 5 and 15 <= y <= 20 and abs(lx - 15.5) <= 5) or (y == 24 and 8 <= lx <= 23)):
        return ink
    if g == 'backup' and (8 <= lx <= 23 and 9 <= y <= 23 and (lx in (8, 23) or y in (9, 23) or (11 <= lx <= 20 and y == 13))):
        return ink
    if g == 'zedir' and ((y == 9 and 10 <= lx <= 21) or (lx == 12 and 9 <= y <= 22) or (y in (15, 22) and 12 <= lx <= 22)):
        return ink
    if g == 'select' and ((8 <= lx <= 23 and y in (10, 22)) or (lx in (8, 23) and 10 <= y <= 22) or (lx in (12, 16, 20) and 11 <= y <= 21)):
        return ink
    return face
bmp(os.path.join(PACK, 'qbtn.bmp'), 288, 32, qbtn)

def frame(x, y):
    # 40 x 640: rows 0-480 left piece (x < 20) and right piece; rows 480-640 eight bands of 20
    if y < 480:
        edge = x if x < 20 else 39 - x
        c = wood(x, y, (120, 78, 42), (80, 50, 26))
        return mix(c, (40, 24, 12), max(0, 4 - edge) / 5.0)
    band, ly = divmod(y - 480, 20)
    c = wood(x * 3, y, (120, 78, 42), (80, 50, 26))
    c = mix(c, (40, 24, 12), max(0, 3 - min(ly, 19 - ly)) / 4.0)
    if band == 1 and abs(ly - 10) <= (x - 12) * 0.6 and 12 <= x <= 28:
        return (240, 220, 170)
    if band == 2 and abs(ly - 10) <= (28 - x) * 0.6 and 12 <= x <= 28:
        return (240, 220, 170)
    return c
bmp(os.path.join(PACK, 'frame.bmp'), 40, 640, frame)

def back(x, y):
    c = wood(x, y * 0.3 + x * 0.8, (92, 60, 34), (70, 44, 24))
    return mix(c, (30, 18, 8), 0.35 * (1 - y / 480.0))
bmp(os.path.join(PACK, 'bksbtm.bmp'), 300, 480, back)

# --- the default bookend (its top-right pixel's colour is transparent) ---
def bookend(x, y):
    key = (255, 0, 255)
    w, h = 120, 300
    body = x <= 30 + (h - y) * 0.0 and y >= 60
    base = y >= h - 24
    if base or (x <= 34 and y >= 40):
        c = (170, 170, 180) if not base else (140, 140, 150)
        return mix(c, (90, 90, 100), abs(x - 17) / 40.0)
    if 34 < x < 110 and h - 24 - (x - 34) * 1.9 < y < h - 24:
        return (120, 125, 135)
    return key
bmp('../design/BOOKEND.BMP', 120, 300, bookend)

# --- BOX pictures for colour numbers 1 to 8 (back, front, side) ---
BOX_COLORS = [(170, 60, 50), (50, 110, 170), (60, 140, 80), (190, 150, 50), (120, 80, 160), (60, 150, 150), (160, 100, 70), (110, 110, 110)]
for n, c in enumerate(BOX_COLORS, start=1):
    def back_(x, y, c=c):
        t = 0.75 + 0.25 * math.sin(x / 100.0 * math.pi)
        if 40 <= y <= 44 or 540 <= y <= 544:
            return (230, 220, 200)
        return tuple(v * t for v in c)
    def front(x, y, c=c):
        return mix(tuple(v * 0.9 for v in c), (240, 235, 225), 0.55 if 6 <= y <= 93 and 6 <= x <= 393 else 0.0)
    def side(x, y, c=c):
        return tuple(v * (0.55 + 0.1 * (x % 3)) for v in c)
    for kind, f, w, h in (('BOXBK', back_, 100, 600), ('BOXFR', front, 400, 100), ('BOXSD', side, 12, 600)):
        # The reader goes by the file's content; the names keep the folder's convention.
        bmp('../design/COVER/BOX/%s/%s_%02d.JPG' % (kind, kind, n), w, h, f)

# The album-deletion dialog's picture: a closed album with a red cross, on pure red, which the
# dialog draws as transparent.
def delabm(x, y):
    inside_book = 8 <= x < 36 and 4 <= y < 44
    if inside_book:
        if x < 12:
            return (40, 70, 140)                      # spine
        if y < 7 or y >= 41 or x >= 33:
            return (235, 230, 215)                    # page edges
        return (70, 110, 190)
    d1, d2 = abs((x - 24) - (y - 24)), abs((x - 24) + (y - 24))
    if (d1 <= 2 or d2 <= 2) and 12 <= x < 46 and 10 <= y < 46:
        return (200, 20, 20)
    return (255, 0, 0)

def delabm_over(x, y):
    d1, d2 = abs((x - 30) - (y - 30)), abs((x - 30) + (y - 30) - 0)
    if (d1 <= 2 or abs((x - 30) + (y - 30)) <= 2) and 18 <= x < 44 and 16 <= y < 44:
        return (210, 10, 10) if (x + y) % 2 else (180, 0, 0)
    return delabm(x, y)

bmp('delabm.bmp', 48, 48, delabm_over)
