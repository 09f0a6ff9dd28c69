#!/usr/bin/env python3
"""Writes the fixtures no drawing program makes: a PNG with transparency, JPEG 2000
signatures, and damaged pictures (truncated, huge or empty declared sizes, broken Exif)."""
import struct
import sys
import zlib
from pathlib import Path

out = Path(sys.argv[1])


def png(name, w, h, rows, color_type=6):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, color_type, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    (out / name).write_bytes(data)


# 4 x 2: left half fully transparent red, right half opaque blue; a half-transparent black pixel.
row = bytes([255, 0, 0, 0]) * 2 + bytes([0, 0, 255, 255]) * 2
png("alpha.png", 4, 2, [row, bytes([255, 0, 0, 0, 0, 0, 0, 128]) + bytes([0, 0, 255, 255]) * 2])

(out / "picture.jp2").write_bytes(b"\0\0\0\x0CjP  \r\n\x87\n" + b"\0" * 64)
(out / "code.j2k").write_bytes(b"\xFF\x4F\xFF\x51" + b"\0" * 64)

photo = (out / "photo.jpg").read_bytes()
bad = {}
bad["empty.jpg"] = b""
bad["header_only.jpg"] = photo[:40]
sos = photo.find(b"\xFF\xDA")
bad["cut_at_scan.jpg"] = photo[: sos + 40]
bad["cut_in_half.jpg"] = photo[: sos + (len(photo) - sos) // 2]


def patch_sof(data, w, h):
    i = 2
    while i + 4 < len(data):
        m = data[i + 1]
        n = struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= m <= 0xCF and m not in (0xC4, 0xC8, 0xCC):
            return data[: i + 5] + struct.pack(">HH", h, w) + data[i + 9:]
        i += 2 + n
    raise SystemExit("no SOF")


bad["huge_sides.jpg"] = patch_sof(photo, 65000, 65000)
bad["huge_area.jpg"] = patch_sof(photo, 29000, 29000)
bad["zero_size.jpg"] = patch_sof(photo, 0, 480)

good_png = (out / "alpha.png").read_bytes()
bad["huge.png"] = good_png[:16] + struct.pack(">II", 100000, 100000) + good_png[24:]
bad["zero.png"] = good_png[:16] + struct.pack(">II", 0, 0) + good_png[24:]
bad["cut.png"] = good_png[:40]
bmp = (out / "plain.bmp").read_bytes()
bad["huge.bmp"] = bmp[:18] + struct.pack("<ii", 50000, 50000) + bmp[26:]
bad["cut.bmp"] = bmp[:80]
gif = (out / "anim.gif").read_bytes()
bad["huge.gif"] = gif[:6] + struct.pack("<HH", 65535, 65535) + gif[10:]
# The first image descriptor declares a 0 x 0 picture.
d = gif.find(b"\x2C")
bad["zero_frame.gif"] = gif[: d + 5] + struct.pack("<HH", 0, 0) + gif[d + 9:]
bad["cut.gif"] = gif[:20]
# A picture far larger than its screen.
bad["huge_frame.gif"] = gif[: d + 5] + struct.pack("<HH", 60000, 60000) + gif[d + 9:]
bad["text.png"] = b"\x89PNG\r\n\x1a\n" + b"not really a picture" * 3

# Exif whose offsets point outside the block: IFD0 far away; the Exif directory and the
# thumbnail far away.
t = photo.find(b"Exif\0\0") + 6
be = photo[t:t + 2] == b"MM"
fmt = ">" if be else "<"
bad["exif_ifd0_outside.jpg"] = photo[: t + 4] + struct.pack(fmt + "I", 0xFFFFFFF0) + photo[t + 8:]
ifd0 = t + struct.unpack(fmt + "I", photo[t + 4:t + 8])[0]
count = struct.unpack(fmt + "H", photo[ifd0:ifd0 + 2])[0]
broken = bytearray(photo)
for k in range(count):
    e = ifd0 + 2 + 12 * k
    tag = struct.unpack(fmt + "H", photo[e:e + 2])[0]
    if tag in (0x8769, 0x8825):
        broken[e + 8:e + 12] = struct.pack(fmt + "I", 0xFFFFFF00)
ifd1 = t + struct.unpack(fmt + "I", photo[ifd0 + 2 + 12 * count:ifd0 + 6 + 12 * count])[0]
c1 = struct.unpack(fmt + "H", photo[ifd1:ifd1 + 2])[0]
for k in range(c1):
    e = ifd1 + 2 + 12 * k
    tag = struct.unpack(fmt + "H", photo[e:e + 2])[0]
    if tag == 0x0202:
        broken[e + 8:e + 12] = struct.pack(fmt + "I", 0x7FFFFFFF)
# IFD0 claims 30,000 entries.
broken2 = bytearray(photo)
broken2[ifd0:ifd0 + 2] = struct.pack(fmt + "H", 30000)
bad["exif_dirs_outside.jpg"] = bytes(broken)
bad["exif_many_entries.jpg"] = bytes(broken2)

for name, data in bad.items():
    (out / name).write_bytes(data)
