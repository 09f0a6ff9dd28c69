#!/usr/bin/env python3
"""Draws the pictures of the default book-cover editor design pack "RESWIZ.GPT".

make_wizard_pack.py OUTDIR writes, as 24-bit Windows bitmaps:
  WIZCORK.bmp        64 x 64, the frame's cork board (a 5-pixel border of darker cork round it)
  WIZBTNS.bmp        48 x 48, two caption buttons side by side; the right one closes, each
                     24 x 24 normal above 24 x 24 pressed
  WIZOK.bmp          88 x 64, the OK button, 88 x 32 normal above pressed: a tick on green
  WIZCANCEL.bmp      88 x 64, the Cancel button: a cross on red-brown
  WIZAREABMP.bmp     24 x 24, the title plate as 3 x 3 tiles of 8: corners, edges and centre
  WIZECVRBTNBMP.bmp  120 x 120, the add-picture (left) and add-text (right) buttons, each
                     60 x 60 normal above pressed
  WIZDESIGN.bmp      160 x 120, the preview the design dialog shows
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402


def cork(x, y, dark=0):
    v = ((x * 7919 + y * 104729) ^ (x * y * 31)) & 0xFF
    speck = 18 if v % 11 == 0 else (-14 if v % 13 == 0 else 0)
    return (196 - dark + speck + (v % 7), 150 - dark + speck + (v % 5), 98 - dark + speck)


def cork_board(x, y):
    border = x < 5 or y < 5 or x >= 59 or y >= 59
    return cork(x, y, 60 if border else 0)


def near_segment(px, py, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    qx, qy = ax + t * dx, ay + t * dy
    return (px - qx) ** 2 + (py - qy) ** 2 <= width * width


def plate(w, h, base, mark):
    """Two states of a rounded plate stacked: normal above, pressed (darker, sunk by one) below."""
    def pixel(x, y):
        pressed = y >= h
        yy = y - h if pressed else y
        inside = 2 <= x < w - 2 and 2 <= yy < h - 2
        if not inside:
            return (247, 231, 214)
        shade = -40 if pressed else 0
        edge = x < 4 or yy < 4 or x >= w - 4 or yy >= h - 4
        r, g, b = base
        if edge:
            r, g, b = r - 50, g - 50, b - 50
        if mark(x - (1 if pressed else 0), yy - (1 if pressed else 0)):
            return (255 + shade, 255 + shade, 255 + shade)
        return (r + shade, g + shade, b + shade)
    return pixel


def tick(cx, cy):
    return lambda x, y: near_segment(x, y, cx - 9, cy, cx - 3, cy + 6, 2) or near_segment(x, y, cx - 3, cy + 6, cx + 9, cy - 7, 2)


def cross(cx, cy, r):
    return lambda x, y: near_segment(x, y, cx - r, cy - r, cx + r, cy + r, 2) or near_segment(x, y, cx - r, cy + r, cx + r, cy - r, 2)


def close_buttons(x, y):
    if x < 24:
        return plate(24, 24, (120, 120, 120), lambda a, b: False)(x, y)
    return plate(24, 24, (176, 60, 48), cross(12, 12, 5))(x - 24, y)


def area(x, y):
    tx, ty = x // 8, y // 8
    if tx == 1 and ty == 1:
        return (255, 252, 240)
    return (150, 110, 70) if (x in (0, 23) or y in (0, 23)) else (236, 226, 204)


def picture_icon(x, y):
    if not (14 <= x < 46 and 16 <= y < 44):
        return False
    if x in (14, 45) or y in (16, 43):
        return True
    return (x - 37) ** 2 + (y - 23) ** 2 <= 9 or (y > 30 and abs(x - 24) < (y - 30))


def letter_a(x, y):
    return (near_segment(x, y, 20, 44, 30, 14, 2.2) or near_segment(x, y, 30, 14, 40, 44, 2.2)
            or near_segment(x, y, 24, 34, 36, 34, 1.8))


def editor_buttons(x, y):
    if x < 60:
        return plate(60, 60, (70, 110, 170), picture_icon)(x, y)
    return plate(60, 60, (70, 140, 90), letter_a)(x - 60, y)


def preview(x, y):
    if 20 <= x < 140 and 14 <= y < 26:
        return (255, 252, 240)
    if 24 <= x < 136 and 34 <= y < 104:
        cover = (42, 72, 128) if (x < 74 or x >= 86) else (30, 56, 104)
        return (230, 230, 230) if x in (24, 135) or y in (34, 103) else cover
    return cork(x, y)


def main():
    out = sys.argv[1]
    write_bmp(os.path.join(out, 'WIZCORK.bmp'), 64, 64, cork_board)
    write_bmp(os.path.join(out, 'WIZBTNS.bmp'), 48, 48, close_buttons)
    write_bmp(os.path.join(out, 'WIZOK.bmp'), 88, 64, plate(88, 32, (60, 140, 80), tick(44, 16)))
    write_bmp(os.path.join(out, 'WIZCANCEL.bmp'), 88, 64, plate(88, 32, (150, 80, 60), cross(44, 16, 7)))
    write_bmp(os.path.join(out, 'WIZAREABMP.bmp'), 24, 24, area)
    write_bmp(os.path.join(out, 'WIZECVRBTNBMP.bmp'), 120, 120, editor_buttons)
    write_bmp(os.path.join(out, 'WIZDESIGN.bmp'), 160, 120, preview)


if __name__ == '__main__':
    main()
