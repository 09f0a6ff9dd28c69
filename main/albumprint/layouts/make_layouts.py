"""Draws the program's own layout files ("LList\\<group>\\*.gll" and each group's name.ini):
page-configuration files of frame arrangements, each with a thumbnail of its spread.
Usage: make_layouts.py <LList folder> <tools folder> <stamp file>"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, sys.argv[2])
from bmp24 import write_bmp  # noqa: E402

HEADER, RECORD, GEOM_AT = 8224, 432, 332
TAG = b'tolvar_pagecfg01'[:15]


def record(frame, memo, page=0):
    """One 432-byte frame record carrying only the layout fields (per-mille rectangles)."""
    rec = bytearray(RECORD)
    geom = struct.pack('<H4h4h2x', page, *frame, *memo)
    # The memo font: height -12, normal weight, default character set, no face (the album's).
    font = struct.pack('<5i8B', -12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0) + bytes(32)
    geom += font + struct.pack('<I', 0)
    assert len(geom) == 84
    rec[GEOM_AT:GEOM_AT + 84] = geom
    return bytes(rec)


def thumbnail(frames, path_jpg):
    """The spread as paper with the frames grey and the memos ruled, as JPEG bytes."""
    w, h = 256, 180

    def inside(r, x, y):
        return r[0] * w // 1000 <= x < r[2] * w // 1000 and r[1] * h // 1000 <= y < r[3] * h // 1000

    def pixel(x, y):
        if abs(x - w // 2) < 1:
            return (190, 180, 160)
        for frame, memo in frames:
            if inside(frame, x, y):
                edge = not inside((frame[0] + 4, frame[1] + 6, frame[2] - 4, frame[3] - 6), x, y)
                return (90, 100, 120) if edge else (170, 182, 200)
            if memo[2] > memo[0] and inside(memo, x, y):
                return (150, 150, 150) if y % 6 == 0 else (255, 255, 255)
        return (250, 246, 236)

    with tempfile.TemporaryDirectory() as tmp:
        bmp = os.path.join(tmp, 'thumb.bmp')
        write_bmp(bmp, w, h, pixel)
        jpeg = subprocess.run(['cjpeg', '-quality', '85', bmp], check=True, capture_output=True).stdout
    return jpeg


def write_layout(path, frames):
    thumb = thumbnail(frames, path)
    recs = b''.join(record(f, m) for f, m in frames)
    head = bytearray(HEADER)
    head[0:15] = TAG
    struct.pack_into('<4i', head, 16, len(frames), HEADER + len(recs), len(thumb), 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(bytes(head) + recs + thumb)


NO_MEMO = (0, 0, 0, 0)


def grid(cols, rows, memo_right=True):
    """cols x rows frames on each page; each frame with its memo beside (or below) it."""
    frames = []
    for page in range(2):
        x0 = 23 + page * 497
        pw, ph = 457, 895
        cw, ch = pw // cols, ph // rows
        for c in range(cols):
            for r in range(rows):
                left, top = x0 + c * cw, 65 + r * ch
                if memo_right:
                    frames.append(((left, top, left + cw * 2 // 3 - 8, top + ch - 16),
                                   (left + cw * 2 // 3, top, left + cw - 8, top + ch - 16)))
                else:
                    frames.append(((left, top, left + cw - 12, top + ch * 3 // 4 - 8),
                                   (left, top + ch * 3 // 4, left + cw - 12, top + ch - 16)))
    return frames


DEFAULT = [((23, 65, 333, 501), (350, 65, 480, 350)), ((170, 524, 480, 960), (23, 675, 153, 960)),
           ((520, 65, 830, 501), (847, 65, 977, 350)), ((667, 524, 977, 960), (520, 675, 650, 960))]

GROUPS = {
    '000': ('標準', {
        '__def000.gll': DEFAULT,
        '__def006.gll': grid(1, 3),
        '__def011.gll': grid(1, 2),
        '__def014.gll': grid(2, 2, memo_right=False),
        '__def015.gll': [((40, 80, 480, 940), NO_MEMO), ((520, 80, 960, 940), NO_MEMO)],
        '__def020.gll': grid(1, 1, memo_right=False),
        '__def021.gll': grid(2, 3, memo_right=False),
    }),
    '001': ('台帳向け', {
        'ledger3.gll': grid(1, 3),
        'ledger2.gll': grid(1, 2, memo_right=False),
        'wide1.gll': [((30, 100, 970, 800), (30, 820, 970, 960))],
    }),
}


def main():
    root = sys.argv[1]
    for group, (name, layouts) in GROUPS.items():
        folder = os.path.join(root, group)
        for file, frames in layouts.items():
            write_layout(os.path.join(folder, file), frames)
        with open(os.path.join(folder, 'name.ini'), 'w', encoding='cp932', newline='\r\n') as f:
            f.write('[name]\n0=%s\n' % name)
    with open(sys.argv[3], 'w') as f:
        f.write('layouts\n')


if __name__ == '__main__':
    main()
