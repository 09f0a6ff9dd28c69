#!/usr/bin/env python3
"""Writes a program icon (32x32 and 16x16, 32-bit) with a plain mark: a rounded square in the
given colour with a white bar. Usage: make_icon.py out.ico RRGGBB"""
import struct
import sys


def image(size, rgb):
    r, g, b = rgb
    rows = []
    for y in range(size):
        row = b""
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            corner = (min(x, size - 1 - x) + min(y, size - 1 - y)) < size // 8
            if corner:
                row += bytes((0, 0, 0, 0))
            elif edge >= size // 4 and abs(y - size // 2) < max(1, size // 10):
                row += bytes((255, 255, 255, 255))
            else:
                row += bytes((b, g, r, 255))
        rows.append(row)
    pixels = b"".join(reversed(rows))  # bottom-up
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def main():
    out, colour = sys.argv[1], sys.argv[2]
    rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    images = [image(32, rgb), image(16, rgb)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip((32, 16), images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(out, "wb") as f:
        f.write(data + b"".join(images))


if __name__ == "__main__":
    main()
