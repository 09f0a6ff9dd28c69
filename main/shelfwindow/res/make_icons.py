#!/usr/bin/env python3
"""Draws the program's icons that the bookshelf window and the tree show: the bookshelf
"ALBUMA", the album "ALBUMB", the BOX "ALBUMBOX" and the tree's album marks "TV3ICO" to
"TV15ICO" (albums in the colours of the built-in spines).

Each icon holds a 32 x 32 and a 16 x 16 image of 32 bits with an AND mask, so that image lists
of 8 bits with a mask show the transparent parts as well. Run from this folder; the files it
writes are committed beside it and named in ../shelfwindow.rc.
"""
import struct

CLEAR = None


def bookshelf(x, y, s):
    """A brown shelf with three spines standing on its board."""
    u = s / 16.0
    if x < 1 * u or x >= 15 * u or y < 1 * u or y >= 15 * u:
        return CLEAR
    wood, dark = (150, 96, 48), (96, 58, 26)
    if x < 2 * u or x >= 14 * u or y < 2 * u or y >= 13.5 * u:
        return dark if (x < 1.5 * u or x >= 14.5 * u or y >= 14.5 * u) else wood
    spines = [(2.5, 5.0, (200, 40, 40)), (5.5, 8.0, (40, 90, 190)), (8.5, 11.0, (40, 150, 70))]
    for left, right, colour in spines:
        if left * u <= x < right * u and y >= 4 * u:
            return (255, 230, 120) if 6 * u <= y < 7 * u else colour
    return (232, 214, 180)


def album(colour):
    """A book seen from the front: a coloured cover with a light label and a darker spine edge."""
    def draw(x, y, s):
        u = s / 16.0
        if x < 3 * u or x >= 13 * u or y < 1 * u or y >= 15 * u:
            return CLEAR
        r, g, b = colour
        if x < 4.5 * u:
            return (r * 0.6, g * 0.6, b * 0.6)
        if x >= 12 * u or y < 2 * u or y >= 14 * u:
            return (r * 0.8, g * 0.8, b * 0.8)
        if 6 * u <= x < 11 * u and 4 * u <= y < 7 * u:
            return (250, 250, 240)
        return colour
    return draw


def box(x, y, s):
    """A cardboard box with its lid."""
    u = s / 16.0
    if x < 1 * u or x >= 15 * u or y < 3 * u or y >= 15 * u:
        return CLEAR
    if y < 6 * u:
        return (196, 150, 88) if y >= 3.5 * u else (150, 110, 60)
    if 6 * u <= x < 10 * u and 7.5 * u <= y < 9.5 * u:
        return (120, 84, 40)
    edge = x < 1.5 * u or x >= 14.5 * u or y >= 14.5 * u
    return (150, 110, 60) if edge else (214, 172, 110)


def image(size, pixel):
    rows, mask_rows = [], []
    stride = ((size + 31) // 32) * 4
    for y in range(size):
        row = b""
        bits = bytearray(stride)
        for x in range(size):
            c = pixel(x + 0.5, y + 0.5, size)
            if c is None:
                row += bytes((0, 0, 0, 0))
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = (max(0, min(255, int(v))) for v in c)
                row += bytes((b, g, r, 255))
        rows.append(row)
        mask_rows.append(bytes(bits))
    pixels = b"".join(reversed(rows))  # bottom-up
    mask = b"".join(reversed(mask_rows))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def write_icon(path, pixel):
    images = [image(32, pixel), image(16, pixel)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip((32, 16), images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(data + b"".join(images))


def main():
    write_icon("albuma.ico", bookshelf)
    write_icon("albumb.ico", album((52, 96, 180)))
    write_icon("albumbox.ico", box)
    colours = [(180, 40, 40), (200, 120, 30), (190, 170, 30), (60, 150, 60), (40, 140, 150),
               (50, 90, 190), (110, 60, 170), (170, 60, 130), (120, 80, 50), (90, 90, 90),
               (30, 110, 90), (150, 30, 70), (70, 120, 200)]
    for n, colour in zip(range(3, 16), colours):
        write_icon("tv%dico.ico" % n, album(colour))


if __name__ == "__main__":
    main()
