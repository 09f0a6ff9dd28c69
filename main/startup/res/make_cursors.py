#!/usr/bin/env python3
"""Draws the program's cursors (32 x 32, two colours) and the album slider picture.

Run from this folder; the files it writes are committed beside it and named in orvante.rc.
"""
import struct

SIZE = 32

def arrow(px):
    # A plain arrow from the top left corner.
    for y in range(20):
        for x in range(y // 2 + 1):
            px[y][x] = 'b' if x in (0, y // 2) or y == 19 else 'w'

def hand(px):
    for y in range(6, 26):
        for x in range(8, 22):
            edge = x in (8, 21) or y in (6, 25)
            px[y][x] = 'b' if edge else 'w'
    for f in range(4):
        for y in range(1, 6):
            px[y][9 + f * 3] = 'b'

def magnifier(px):
    for y in range(SIZE):
        for x in range(SIZE):
            d = (x - 12) ** 2 + (y - 12) ** 2
            if 64 <= d <= 100:
                px[y][x] = 'b'
            elif d < 64:
                px[y][x] = 'w'
    for i in range(8):
        px[19 + i][19 + i] = 'b'
        px[20 + i][19 + i] = 'b'

def split(px, horizontal, vertical):
    for i in range(4, 28):
        if horizontal:
            px[15][i] = px[16][i] = 'b'
        if vertical:
            px[i][15] = px[i][16] = 'b'

def mark(px, n):
    # A small block pattern in the lower right tells the variants apart.
    for b in range(n):
        for y in range(26, 30):
            for x in range(20 + b * 4, 23 + b * 4):
                if x < SIZE:
                    px[y][x] = 'b'

def cursor(name, draw, hot, variant=0):
    px = [[None] * SIZE for _ in range(SIZE)]
    draw(px)
    if variant:
        mark(px, variant)
    xor = bytearray()
    andm = bytearray()
    for y in reversed(range(SIZE)):
        xr = ar = 0
        row_x = bytearray(4)
        row_a = bytearray(4)
        for x in range(SIZE):
            c = px[y][x]
            bit = 0x80 >> (x % 8)
            if c is None:
                row_a[x // 8] |= bit
            elif c == 'w':
                row_x[x // 8] |= bit
        xor += row_x
        andm += row_a
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<II', 0x000000, 0xFFFFFF)
    image = header + palette + bytes(xor) + bytes(andm)
    data = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 22)
    with open(name + '.cur', 'wb') as f:
        f.write(data + image)

def slider():
    w, h = 100, 14
    row = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h):
        r = bytearray()
        for x in range(w):
            shade = 150 + (60 * y) // h
            r += bytes((shade, shade, min(255, shade + 30)))
        r += bytes(row - len(r))
        pixels += r
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open('slider.bmp', 'wb') as f:
        f.write(head + info + pixels)

CURSORS = [
    ('dragcopy', arrow, (0, 0), 1), ('dragcopy2', arrow, (0, 0), 2), ('dragmove', arrow, (0, 0), 3),
    ('dragmove2', arrow, (0, 0), 4), ('handcur', hand, (15, 1), 0), ('handcur2', hand, (15, 1), 1),
    ('handcur3', hand, (15, 1), 2), ('handlcur', hand, (8, 15), 1), ('handrcur', hand, (21, 15), 1),
    ('handllcur', hand, (8, 15), 2), ('handrrcur', hand, (21, 15), 2), ('zoomcur0', magnifier, (12, 12), 0),
    ('zoomcur1', magnifier, (12, 12), 1), ('zoomcur2', magnifier, (12, 12), 2),
    ('splitcur', lambda p: split(p, True, True), (15, 15), 0), ('splitcurh', lambda p: split(p, True, False), (15, 15), 0),
    ('splitcurv', lambda p: split(p, False, True), (15, 15), 0), ('arw_ne', arrow, (0, 0), 1), ('arw_nw', arrow, (0, 0), 2),
    ('arw_se', arrow, (0, 0), 3), ('arw_sw', arrow, (0, 0), 4), ('flipcur', hand, (15, 15), 3),
]

if __name__ == '__main__':
    for name, draw, hot, variant in CURSORS:
        cursor(name, draw, hot, variant)
    slider()
