#!/usr/bin/env python3
"""Draws the service client's pictures: the notice window's tiled background, its 16x16
buttons' signs (16 colours on a transparent ground) and the pointing-hand cursor.
Usage: make_pictures.py OUTDIR"""
import os
import struct
import sys

# The standard 16-colour palette (blue, green, red, reserved).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DGREY, BLUE, WHITE = 0, 8, 4, 15


def icon_image(rows):
    """A 16x16 4-bit icon image from 16 strings: '.' ground, '#' dark grey, 'x' black,
    'b' blue, 'w' white. The ground is transparent: the button's face shows through it, and a
    disabled button greys the sign itself (greying an icon that covers its whole square leaves
    a plain square)."""
    code = {'.': BLACK, '#': DGREY, 'x': BLACK, 'b': BLUE, 'w': WHITE}
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    pixels = b""
    mask = b""
    for row in reversed(rows):
        line = [code[c] for c in row]
        pixels += bytes((line[i] << 4) | line[i + 1] for i in range(0, 16, 2))
        bits = 0
        for x, c in enumerate(row):
            if c == '.':
                bits |= 1 << (15 - x)
        mask += struct.pack(">H", bits) + b"\0\0"  # rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 4, 0, len(pixels) + len(mask), 0, 0, 16, 0)
    return header + pal + pixels + mask


def write_icon(path, rows):
    img = icon_image(rows)
    data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 16, 0, 1, 4, len(img), 22) + img
    with open(path, "wb") as f:
        f.write(data)


def triangle(down):
    rows = []
    for y in range(16):
        row = ""
        for x in range(16):
            k = y - 5 if down else 10 - y
            row += "#" if 0 <= k <= 5 and abs(x - 7.5) <= 5.5 - k else "."
        rows.append(row)
    return rows


def double_arrow(right):
    """Two chevrons pointing right (or left)."""
    rows = []
    for y in range(16):
        row = ""
        for x in range(16):
            xx = x if right else 15 - x
            d = abs(y - 7.5)
            on = False
            if d <= 4.5:
                for x0 in (2, 8):
                    tip = x0 + 4.5 - d
                    on = on or tip - 1.5 <= xx <= tip + 0.5
            row += "b" if on else "."
        rows.append(row)
    return rows


LETTER_I = [
    "................",
    "......bbbb......",
    "......bbbb......",
    "................",
    ".....bbbbb......",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    "......bbbb......",
    ".....bbbbbb.....",
    ".....bbbbbb.....",
    "................",
    "................",
]

SETTINGS = [
    "................",
    ".......xx.......",
    "...x...xx...x...",
    "..xxx.xxxx.xxx..",
    "...xxxxxxxxxx...",
    "....xxx..xxx....",
    "...xxx....xxx...",
    ".xxxx......xxxx.",
    ".xxxx......xxxx.",
    "...xxx....xxx...",
    "....xxx..xxx....",
    "...xxxxxxxxxx...",
    "..xxx.xxxx.xxx..",
    "...x...xx...x...",
    ".......xx.......",
    "................",
]

HAND = [
    "     xx         ",
    "    x..x        ",
    "    x..x        ",
    "    x..x        ",
    "    x..xxx      ",
    "    x..x..xxx   ",
    " xx x..x..x..xx ",
    "x..xx..x..x..x.x",
    "x...x........x.x",
    " x...........x.x",
    "  x............x",
    "  x...........x ",
    "   x..........x ",
    "   x.........x  ",
    "    x........x  ",
    "    xxxxxxxxxx  ",
]


def write_cursor(path):
    """A 32x32 monochrome cursor with the hand in its top-left corner, hot spot at the finger."""
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        xr = ar = 0
        for x in range(size):
            c = HAND[y][x] if y < 16 and x < 16 else " "
            bit = 1 << (31 - x)
            if c == " ":
                ar |= bit          # transparent
            elif c == ".":
                xr |= bit          # white
        xor_rows.append(struct.pack(">I", xr))
        and_rows.append(struct.pack(">I", ar))
    pal = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    xor = b"".join(reversed(xor_rows))
    andm = b"".join(reversed(and_rows))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    img = header + pal + xor + andm
    data = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 2, 0, 6, 0, len(img), 22) + img
    with open(path, "wb") as f:
        f.write(data)


def write_background(path):
    """32x32, horizontal lines one pixel high: white, and RGB(247, 247, 247) every second row."""
    w = h = 32
    stride = w * 3
    rows = []
    for y in range(h):
        v = 255 if y % 2 == 0 else 247
        rows.append(bytes((v, v, v)) * w)
    data = b"".join(reversed(rows))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(head + info + data)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_icon(os.path.join(out, "hv_down.ico"), triangle(True))
    write_icon(os.path.join(out, "hv_up.ico"), triangle(False))
    write_icon(os.path.join(out, "hv_next.ico"), double_arrow(True))
    write_icon(os.path.join(out, "hv_prev.ico"), double_arrow(False))
    write_icon(os.path.join(out, "hv_info.ico"), LETTER_I)
    write_icon(os.path.join(out, "hv_settings.ico"), SETTINGS)
    write_cursor(os.path.join(out, "hv_hand.cur"))
    write_background(os.path.join(out, "hv_background.bmp"))


if __name__ == "__main__":
    main()
