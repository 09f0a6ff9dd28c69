"""The one writer of 24-bit PNG pictures for the scripts that draw the program's pictures."""
import os
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, w, h, pixel, transparent=None):
    """Writes a w x h RGB picture; pixel(x, y) -> (r, g, b) with y from the top, each part
    clamped to 0..255. `transparent` (r, g, b) becomes the file's one transparent colour (its
    tRNS chunk). The folder of `path` is made when missing."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)  # no filter
        for x in range(w):
            raw += bytes(max(0, min(255, int(v))) for v in pixel(x, y))
    data = b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    if transparent is not None:
        data += _chunk(b'tRNS', struct.pack('>HHH', *transparent))
    data += _chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + _chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
