#!/usr/bin/env python3
"""Draws the pictures of the registration wizard's default design pack.

make_pack.py OUTDIR writes, as 24-bit Windows bitmaps:
  WIZCORK.bmp     120 x 120 cork board with a 5-pixel wooden border
  WIZBTNS.bmp     64 x 48, its right half the close button: normal above pressed
  WIZPRVBTN.bmp   70 x 96, Back: normal, pressed, disabled
  WIZNXTBTN.bmp   70 x 160, Next: normal, pressed, disabled, finish, finish pressed
  KJCORINS.bmp, KJTECRIS.bmp   100 x 64, the import buttons: normal above pressed
  WIZAREABMP.bmp  24 x 24, the note box: a 3 x 3 grid of 8-pixel cells
  KJWIZSTDBMP.bmp 640 x 64, ten 64 x 64 tile icons on the colour (247, 231, 214)
  WIZINPUTBMP.bmp 64 x 64, the input pages' picture
  PADIMG.bmp      160 x 100, the finish page's tablet
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from bmp24 import write_bmp as _write_bmp  # noqa: E402


def write_bmp(path, w, h, px):
    _write_bmp(path, w, h, lambda x, y: px[y * w + x])


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def save(self, path):
        write_bmp(path, self.w, self.h, self.px)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


# A 5 x 7 pixel alphabet for the import buttons' captions.
GLYPHS = {
    'C': ['01111', '10000', '10000', '10000', '10000', '10000', '01111'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'I': ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
    'N': ['10001', '11001', '10101', '10101', '10011', '10001', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
}


def text(cv, x, y, s, c, scale=2):
    for ch in s:
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(line):
                if bit == '1':
                    cv.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
        x += 6 * scale


# The words of the navigation buttons, 12 x 12 each.
WORDS = {
    '戻': ['.##########.', '.#........#.', '.##########.', '.#..........', '.#....#.....', '.#....#.....',
          '.#.########.', '.#....#.....', '.#...#.#....', '#...#...#...', '#..#.....#..', '..#.......##'],
    'る': ['..######....', '.......#....', '......#.....', '.....#......', '....#####...', '...#.....#..',
          '..#.......#.', '..........#.', '....###...#.', '...#...#.#..', '....####....', '............'],
    '次': ['.....#......', '#....#......', '.#..#######.', '....#.....#.', '...#..#..#..', '.#....#.....',
          '#.....#.....', '.....#.#....', '....#...#...', '...#.....#..', '..#.......#.', '.#.........#'],
    'へ': ['............', '............', '............', '....#.......', '...#.#......', '..#...#.....',
          '.#.....#....', '#.......#...', '.........#..', '..........#.', '...........#', '............'],
    '完': ['.....##.....', '###########.', '#.........#.', '#.........#.', '..#######...', '............',
          '.#########..', '....#..#....', '....#..#....', '...#...#....', '..#....#..#.', '##.....####.'],
    '了': ['.#########..', '........#...', '.......#....', '......#.....', '.....#......', '.....#......',
          '.....#......', '.....#......', '.....#......', '.....#......', '.....#......', '...##.......'],
}


def word(cv, x, y, s, c):
    for ch in s:
        for gy, line in enumerate(WORDS[ch]):
            for gx, bit in enumerate(line):
                if bit == '#':
                    cv.set(x + gx, y + gy, c)
        x += 14


def button_face(cv, y0, w, h, face, pressed=False):
    """A rounded, bevelled face of w x h at row y0."""
    edge = shade(face, 0.55)
    for y in range(h):
        for x in range(w):
            corner = (x < 3 and y < 3 and (3 - x) + (3 - y) > 4) or (x >= w - 3 and y < 3 and (x - w + 4) + (3 - y) > 4) or \
                     (x < 3 and y >= h - 3 and (3 - x) + (y - h + 4) > 4) or (x >= w - 3 and y >= h - 3 and (x - w + 4) + (y - h + 4) > 4)
            if corner:
                continue
            if x in (0, w - 1) or y in (0, h - 1):
                c = edge
            else:
                light = 1.12 - 0.22 * y / h
                if pressed:
                    light = 0.92 + 0.1 * y / h
                c = shade(face, light)
            cv.set(x, y0 + y, c)


def arrow(cv, cx, cy, direction, c):
    for dy in range(-7, 8):
        span = 8 - abs(dy)
        for dx in range(span):
            x = cx + (dx - 4) * direction
            cv.set(x, cy + dy, c)
    cv.rect(cx - 12 if direction > 0 else cx + 4, cy - 2, cx - 4 if direction > 0 else cx + 12, cy + 3, c)


def check(cv, cx, cy, c):
    for i in range(6):
        cv.rect(cx - 8 + i, cy + i - 2, cx - 6 + i, cy + i + 1, c)
    for i in range(11):
        cv.rect(cx - 2 + i, cy + 3 - i, cx + i, cy + 6 - i, c)


def cork(out):
    cv = Canvas(120, 120, (214, 176, 124))
    seed = 12345
    for y in range(120):
        for x in range(120):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            n = (seed >> 16) % 100
            base = (214, 176, 124)
            if n < 8:
                c = shade(base, 0.78)
            elif n < 16:
                c = shade(base, 1.1)
            else:
                c = shade(base, 0.96 + ((x * 7 + y * 3) % 9) / 100)
            cv.set(x, y, c)
    wood = (120, 78, 44)
    for i in range(5):
        c = shade(wood, 0.8 + 0.1 * i)
        cv.rect(i, 0, i + 1, 120, c)
        cv.rect(119 - i, 0, 120 - i, 120, c)
        cv.rect(0, i, 120, i + 1, c)
        cv.rect(0, 119 - i, 120, 120 - i, c)
    cv.save(out + '/WIZCORK.bmp')


def close_button(out):
    cv = Canvas(64, 48, (214, 176, 124))
    for cell, pressed in ((0, False), (1, True)):
        button_face(cv, cell * 24, 32, 24, (236, 236, 240), pressed)
        for i in range(-6, 7):
            for t in (-1, 0, 1):
                cv.set(16 + i + t, cell * 24 + 12 + i, (170, 40, 40))
                cv.set(16 + i + t, cell * 24 + 12 - i, (170, 40, 40))
    # The right half is the button: move the drawn faces there.
    for y in range(48):
        for x in range(32):
            cv.set(32 + x, y, cv.px[y * 64 + x])
            cv.set(x, y, (214, 176, 124))
    cv.save(out + '/WIZBTNS.bmp')


def nav_buttons(out):
    blue, grey = (200, 218, 246), (212, 212, 212)
    back = Canvas(70, 96, (214, 176, 124))
    for cell, (face, pressed, ink) in enumerate(((blue, False, (30, 60, 130)), (blue, True, (30, 60, 130)),
                                                  (grey, False, (150, 150, 150)))):
        button_face(back, cell * 32, 70, 32, face, pressed)
        arrow(back, 13, cell * 32 + 16, -1, ink)
        word(back, 30 + pressed, cell * 32 + 10 + pressed, '戻る', ink)
    back.save(out + '/WIZPRVBTN.bmp')
    nxt = Canvas(70, 160, (214, 176, 124))
    green = (200, 236, 200)
    cells = ((blue, False, (30, 60, 130), 'a'), (blue, True, (30, 60, 130), 'a'), (grey, False, (150, 150, 150), 'a'),
             (green, False, (30, 110, 40), 'c'), (green, True, (30, 110, 40), 'c'))
    for cell, (face, pressed, ink, mark) in enumerate(cells):
        button_face(nxt, cell * 32, 70, 32, face, pressed)
        if mark == 'a':
            arrow(nxt, 57, cell * 32 + 16, 1, ink)
            word(nxt, 12 + pressed, cell * 32 + 10 + pressed, '次へ', ink)
        else:
            check(nxt, 14, cell * 32 + 14, ink)
            word(nxt, 32 + pressed, cell * 32 + 10 + pressed, '完了', ink)
    nxt.save(out + '/WIZNXTBTN.bmp')


def import_buttons(out):
    for name, caption in (('KJCORINS', 'CORINS'), ('KJTECRIS', 'TECRIS')):
        cv = Canvas(100, 64, (214, 176, 124))
        for cell in (0, 1):
            button_face(cv, cell * 32, 100, 32, (236, 228, 200), cell == 1)
            text(cv, 14 + cell, cell * 32 + 9 + cell, caption, (70, 50, 20))
        cv.save(out + '/' + name + '.bmp')


def note_box(out):
    # The centre is white: the page's labels stand on it with the white brush.
    paper, line = (255, 255, 255), (168, 140, 100)
    cv = Canvas(24, 24, paper)
    for y in range(24):
        for x in range(24):
            cx = 0 if x < 8 else 2 if x >= 16 else 1
            cy = 0 if y < 8 else 2 if y >= 16 else 1
            c = paper
            if cx == 0 and x < 2 or cx == 2 and x >= 22 or cy == 0 and y < 2 or cy == 2 and y >= 22:
                c = line
            if cx != 1 and cy != 1:
                # round corners: outside the quarter circle the cork shows through a darker rim
                ox, oy = (8 if cx == 0 else 15), (8 if cy == 0 else 15)
                d = math.hypot(x - ox, y - oy)
                c = paper if d < 6 else line if d < 8 else (190, 150, 100)
            cv.set(x, y, c)
    cv.save(out + '/WIZAREABMP.bmp')


def icons(out):
    bg = (247, 231, 214)
    cv = Canvas(640, 64, bg)
    colours = [(60, 110, 200), (40, 150, 70), (150, 150, 150), (200, 120, 40), (90, 160, 200),
               (120, 170, 60), (40, 120, 120), (60, 60, 160), (150, 100, 60), (180, 60, 90)]
    for k, c in enumerate(colours):
        x0 = 64 * k
        for y in range(64):
            for x in range(64):
                cx, cy = x - 32, y - 32
                inside = False
                if k in (0, 4):      # a drawing sheet with a pencil stroke
                    inside = abs(cx) < 18 and abs(cy) < 22 and (abs(cx) > 15 or abs(cy) > 19 or (cy - cx) % 9 == 0)
                elif k in (1, 5):    # a shovel and a mound
                    inside = (abs(cx - cy) < 3 and -18 < cx < 10) or math.hypot(cx - 10, cy - 12) < 9
                elif k == 3:         # a building
                    inside = abs(cx) < 16 and -20 < cy < 22 and not (cx % 8 in (2, 3, 4) and cy % 8 in (2, 3, 4))
                elif k == 6:         # a road with lane marks
                    inside = abs(cx) < 20 and abs(cy) < 22 and not (abs(cx) < 2 and cy % 8 < 4)
                elif k == 7:         # a raised road on piers
                    inside = (-10 < cy < -2 and abs(cx) < 24) or (abs(abs(cx) - 14) < 3 and -2 <= cy < 22)
                elif k == 8:         # a hammer
                    inside = (abs(cx) < 14 and -20 < cy < -10) or (abs(cx) < 3 and -10 <= cy < 22)
                elif k == 9:         # a camera
                    inside = (abs(cx) < 22 and -12 < cy < 16 and not 6 < math.hypot(cx, cy - 2) < 9) or \
                             (abs(cx + 8) < 6 and -18 < cy <= -12)
                if inside:
                    cv.set(x0 + x, y, shade(c, 0.85 + 0.3 * (64 - y) / 64))
    cv.save(out + '/KJWIZSTDBMP.bmp')


def input_picture(out):
    cv = Canvas(64, 64, (247, 231, 214))
    for y in range(64):
        for x in range(64):
            if abs((x - 32) + (y - 32)) < 5 and abs(x - y) < 40:
                cv.set(x, y, (230, 180, 40))
    cv.save(out + '/WIZINPUTBMP.bmp')


def pad(out):
    cv = Canvas(160, 100, (255, 252, 238))
    cv.rect(10, 6, 150, 94, (50, 50, 60))
    cv.rect(18, 12, 142, 84, (34, 90, 60))
    for i, w in enumerate((90, 70, 100, 60)):
        cv.rect(26, 20 + 15 * i, 26 + w, 22 + 15 * i, (235, 235, 220))
    cv.rect(75, 87, 85, 91, (200, 200, 200))
    cv.save(out + '/PADIMG.bmp')


def main():
    out = sys.argv[1]
    cork(out)
    close_button(out)
    nav_buttons(out)
    import_buttons(out)
    note_box(out)
    icons(out)
    input_picture(out)
    pad(out)


if __name__ == '__main__':
    main()
