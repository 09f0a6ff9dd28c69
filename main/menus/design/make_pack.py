#!/usr/bin/env python3
"""Draws the pictures of the default command-sheet design pack.

make_pack.py OUTDIR writes MSICONS.bmp (41 cells of 64 x 128: highlighted picture above the
normal one), MSBACK.bmp (706 x 546) and MSBTNS.bmp (40 x 40: help and close, normal and
pressed) as 24-bit Windows bitmaps.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp as _write_bmp  # noqa: E402


def write_bmp(path, w, h, px):
    _write_bmp(path, w, h, lambda x, y: px[y * w + x])


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


# The pictogram of each cell: a few strokes in a 64 x 64 box, by kind.
SHAPES = ['book', 'board', 'disk', 'files', 'scanner', 'clip', 'plus', 'mark', 'text', 'frame', 'link',
          'play', 'none', 'globe', 'printer', 'disc', 'check', 'save', 'window', 'globe', 'plug', 'lens',
          'trash', 'brush', 'note', 'gear', 'gear', 'cross', 'card', 'help', 'frame', 'none', 'pages',
          'info', 'table', 'chart', 'none', 'star', 'none', 'none', 'info']


def inside(shape, x, y):
    cx, cy = x - 32, y - 32
    r = math.hypot(cx, cy)
    if shape == 'book':
        return (-16 <= cx <= 16 and -20 <= cy <= 20) and not (-1 <= cx <= 1)
    if shape in ('board', 'window', 'table'):
        edge = abs(cx) in range(17, 20) or abs(cy) in range(13, 16)
        grid = shape == 'table' and (cx % 9 == 0 or cy % 7 == 0)
        return (abs(cx) < 20 and abs(cy) < 16) and (edge or grid or (shape == 'window' and -16 < cy < -10))
    if shape in ('disk', 'save'):
        return abs(cx) < 18 and abs(cy) < 18 and not (abs(cx) < 9 and -18 < cy < -6)
    if shape == 'files':
        return (abs(cx - 4) < 14 and abs(cy - 4) < 17) or (abs(cx + 4) < 14 and abs(cy + 4) < 17 and (abs(cx + 4) > 11 or abs(cy + 4) > 14))
    if shape == 'scanner':
        return (abs(cx) < 22 and 4 < cy < 16) or (abs(cx) < 22 and -2 < cy < 1)
    if shape == 'clip':
        return 12 < r < 17 and cy < 4 or (abs(abs(cx) - 14) < 3 and -2 < cy < 18)
    if shape == 'plus':
        return (abs(cx) < 5 and abs(cy) < 20) or (abs(cy) < 5 and abs(cx) < 20)
    if shape == 'cross':
        return abs(cx - cy) < 6 and r < 22 or abs(cx + cy) < 6 and r < 22
    if shape == 'mark':
        return abs(cx) < 10 and -20 < cy < 20 and not (cy > 8 and abs(cx) < 10 - (cy - 8))
    if shape in ('text', 'note'):
        return abs(cx) < 18 and abs(cy) < 20 and ((cy + 20) % 8 < 3 or abs(cx) > 15 or abs(cy) > 17)
    if shape == 'frame':
        return abs(cx) < 20 and abs(cy) < 20 and (abs(cx) > 15 or abs(cy) > 15)
    if shape == 'link':
        return 7 < math.hypot(cx + 8, cy) < 13 or 7 < math.hypot(cx - 8, cy) < 13
    if shape == 'play':
        return cx > -14 and abs(cy) < (14 - cx) * 0.7 and cx < 16
    if shape == 'globe':
        return r < 20 and (r > 17 or abs(cx) < 2 or abs(cy) < 2 or abs(math.hypot(cx * 2, cy) - 20) < 2)
    if shape == 'printer':
        return (abs(cx) < 22 and -6 < cy < 12) or (abs(cx) < 13 and -20 < cy <= -6) or (abs(cx) < 13 and 12 <= cy < 20 and cy % 4 < 2)
    if shape == 'disc':
        return 5 < r < 20
    if shape == 'check':
        return (abs(cy - (cx + 2)) < 4 and -12 < cx < 18 and cy < 14) or (abs(cy + cx - 10) < 4 and -20 < cx < -2)
    if shape == 'plug':
        return (abs(cx) < 12 and -6 < cy < 12) or (abs(abs(cx) - 6) < 2 and -18 < cy <= -6) or (abs(cx) < 3 and cy >= 12 and cy < 22)
    if shape == 'lens':
        return 9 < math.hypot(cx + 5, cy + 5) < 15 or (abs(cx - cy) < 4 and cx > 6 and cx < 20)
    if shape == 'trash':
        return (abs(cx) < 16 and -12 < cy < 20 and (abs(cx) > 12 or cy > 16 or cx % 7 == 0)) or (abs(cx) < 20 and -18 < cy < -13)
    if shape == 'brush':
        return abs(cx + cy) < 4 and -18 < cx < 10 or math.hypot(cx - 12, cy + 12) < 6
    if shape == 'gear':
        a = math.atan2(cy, cx)
        return 6 < r < (16 + 4 * (math.cos(a * 8) > 0)) 
    if shape == 'card':
        return abs(cx) < 14 and abs(cy) < 20 and not (cx > 6 and cy < -12)
    if shape == 'help':
        return (12 < math.hypot(cx, cy + 8) < 18 and not (cx < 0 and cy > -8)) or (abs(cx) < 3 and -2 < cy < 8) or (abs(cx) < 3 and 13 < cy < 19)
    if shape == 'pages':
        return abs(cx) < 22 and abs(cy) < 16 and (abs(cx) < 2 or abs(cx) > 19 or abs(cy) > 13)
    if shape == 'info':
        return (abs(cx) < 3 and -4 < cy < 18) or math.hypot(cx, cy + 12) < 4
    if shape == 'chart':
        return (cx > -18 and cx < -8 and cy > 0 and cy < 18) or (-4 < cx < 6 and -10 < cy < 18) or (10 < cx < 20 and -18 < cy < 18)
    if shape == 'star':
        a = math.atan2(cy, cx)
        return r < 10 + 9 * abs(math.cos(a * 2.5))
    return False


def icons(path, cells=41):
    w, h = 64 * cells, 128
    px = [(255, 255, 255)] * (w * h)
    for c in range(cells):
        base = hsv((c * 0.137) % 1.0, 0.45, 0.92)
        shape = SHAPES[c % len(SHAPES)]
        for half, light in ((0, True), (1, False)):
            for y in range(64):
                for x in range(64):
                    cx, cy = x - 32, y - 32
                    in_tile = abs(cx) < 29 and abs(cy) < 29 and math.hypot(max(abs(cx) - 21, 0), max(abs(cy) - 21, 0)) < 8
                    if not in_tile:
                        col = (255, 255, 255)
                    else:
                        shade = 1.0 - (y / 64.0) * 0.25
                        if light:
                            shade = min(1.15, shade + 0.12)
                        col = tuple(min(255, int(v * shade)) for v in base)
                        if shape != 'none' and inside(shape, x, y):
                            col = (255, 255, 255) if not light else (255, 255, 210)
                        elif light and (abs(cx) >= 26 or abs(cy) >= 26):
                            col = (255, 170, 40)
                    px[(half * 64 + y) * w + c * 64 + x] = col
    write_bmp(path, w, h, px)


def background(path):
    w, h = 706, 546
    px = []
    for y in range(h):
        for x in range(w):
            t = y / h
            col = (int(236 - 30 * t), int(242 - 20 * t), 250)
            if y < 30:
                # The caption band: light, under the sheet's black caption text.
                col = (int(200 + x / w * 30), int(214 + x / w * 20), 240)
            panels = [(7, 32, 159, 436), (540, 32, 692, 436), (7, 439, 700, 540)]
            for (l, tp, r, b) in panels:
                if l <= x < r and tp <= y < b:
                    edge = x in (l, r - 1) or y in (tp, b - 1)
                    col = (150, 165, 195) if edge else (250, 252, 255)
                    if tp <= y < tp + 18 and not edge:
                        col = (214, 224, 242)
            px.append(col)
    write_bmp(path, w, h, px)


def buttons(path):
    w = h = 40
    px = [(0, 0, 0)] * (w * h)
    for row in range(2):
        for col in range(2):
            for y in range(20):
                for x in range(20):
                    pressed = row == 1
                    edge = x in (0, 19) or y in (0, 19)
                    c = (90, 120, 180) if edge else ((200, 215, 240) if pressed else (235, 240, 250))
                    cx, cy = x - 10, y - 10
                    if col == 0 and ((7 < math.hypot(cx, cy + 2) < 10 and cy < 0) or (abs(cx) < 2 and 0 <= cy < 3) or (abs(cx) < 2 and 5 <= cy < 8)):
                        c = (30, 60, 140)
                    if col == 1 and (abs(cx - cy) < 2 or abs(cx + cy) < 2) and abs(cx) < 6:
                        c = (30, 60, 140)
                    px[(row * 20 + y) * w + col * 20 + x] = c
    write_bmp(path, w, h, px)


if __name__ == '__main__':
    out = sys.argv[1]
    icons(out + '/MSICONS.bmp')
    background(out + '/MSBACK.bmp')
    buttons(out + '/MSBTNS.bmp')
