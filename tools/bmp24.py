"""The one writer of 24-bit Windows bitmaps for the scripts that draw the program's pictures."""
import os
import struct


def write_bmp(path, w, h, pixel):
    """Writes a w x h picture; pixel(x, y) -> (r, g, b) with y from the top, each part
    clamped to 0..255. The folder of `path` is made when missing."""
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((max(0, min(255, int(b))), max(0, min(255, int(g))), max(0, min(255, int(r)))))
        line += b'\0' * (stride - w * 3)
        data += line
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(head + info + data)
