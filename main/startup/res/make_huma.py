#!/usr/bin/env python3
"""Draws the five pictures of the hidden picture window, "huma0.png" to "huma4.png": a small
site worker in a helmet who waves a flag, 128 x 186 pixels on black (the window draws them
without erasing, so the black margin wipes the last position).

Run from this folder; the files it writes are committed beside it and named in orvante.rc.
"""
import math
import struct
import zlib

W, H = 128, 186
BLACK = (0, 0, 0)
HELMET = (250, 200, 20)
SKIN = (240, 190, 150)
VEST = (255, 120, 20)
STRIPE = (230, 230, 230)
TROUSERS = (40, 70, 140)
BOOTS = (90, 60, 30)
POLE = (200, 200, 200)
FLAG = (220, 30, 30)


def disc(px, cx, cy, r, c):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < W and 0 <= y < H:
                px[y][x] = c


def box(px, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = c


def line(px, x0, y0, x1, y1, width, c):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / n
        disc(px, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c)


def figure(step):
    px = [[BLACK] * W for _ in range(H)]
    # Legs and boots.
    box(px, 48, 120, 60, 166, TROUSERS)
    box(px, 68, 120, 80, 166, TROUSERS)
    box(px, 44, 166, 62, 174, BOOTS)
    box(px, 66, 166, 84, 174, BOOTS)
    # Body: the safety vest with its reflective stripe.
    box(px, 44, 70, 84, 122, VEST)
    box(px, 44, 98, 84, 104, STRIPE)
    # Head and helmet.
    disc(px, 64, 52, 15, SKIN)
    disc(px, 64, 46, 16, HELMET)
    box(px, 46, 46, 83, 50, HELMET)
    box(px, 40, 48, 88, 52, HELMET)
    disc(px, 58, 56, 1.5, BLACK)
    disc(px, 70, 56, 1.5, BLACK)
    line(px, 59, 62, 69, 62, 2, BLACK)
    # The left arm hangs down.
    line(px, 46, 76, 34, 112, 8, VEST)
    disc(px, 34, 114, 5, SKIN)
    # The right arm raises the flag higher at each step.
    angle = math.radians(-15 - step * 16)
    hx, hy = 82 + 30 * math.cos(angle), 76 + 30 * math.sin(angle)
    line(px, 82, 76, hx, hy, 8, VEST)
    disc(px, hx, hy, 5, SKIN)
    tip_x, tip_y = hx + 6 + step * 2, hy - 40 + step * 3
    line(px, hx, hy + 6, tip_x, tip_y, 3, POLE)
    for k in range(14):
        wave = int(3 * math.sin((k + step * 3) / 2.5))
        box(px, int(tip_x) + k, int(tip_y) + wave, int(tip_x) + k + 1, int(tip_y) + 12 + wave, FLAG)
    return px


def png(px):
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in px)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


for n in range(5):
    with open('huma%d.png' % n, 'wb') as f:
        f.write(png(figure(n)))
