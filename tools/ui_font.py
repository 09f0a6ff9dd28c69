#!/usr/bin/env python3
"""Writes the proportional UI face of the Wine prefix: the proportional IPA Gothic under a name of
its own, with a full stop wide enough to stand apart at the dialogs' 12 pixels.

At 12 pixels the installed face rounds the full stop's advance down to 3 pixels and hangs the hook
of "J" one pixel to the left of its origin, so ".J" is drawn as one bar: "P0.JPG" reads "P0JPG".
The derived face's full stop is 0.03 em wider; every other glyph and metric is the installed one.

    ui_font.py SOURCE.ttf TARGET.ttf "Family Name"
"""
import struct
import sys

FULL_STOP_ADVANCE = 600  # font units of 2048: 3.5 pixels at 12, rounded up to 4


def tables_of(data):
    count = struct.unpack('>H', data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
        tables[tag] = bytearray(data[offset:offset + length])
    return tables


def glyph_of(tables, char):
    """The glyph of a BMP character in the Windows Unicode cmap (format 4)."""
    cmap = tables[b'cmap']
    for i in range(struct.unpack('>H', cmap[2:4])[0]):
        platform, encoding, offset = struct.unpack('>HHI', cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) == (3, 1) and struct.unpack('>H', cmap[offset:offset + 2])[0] == 4:
            break
    else:
        raise ValueError('no Unicode cmap')
    segments = struct.unpack('>H', cmap[offset + 6:offset + 8])[0] // 2
    def words(at, signed=False):
        return struct.unpack('>%d%s' % (segments, 'h' if signed else 'H'), cmap[at:at + 2 * segments])
    ends = words(offset + 14)
    starts = words(offset + 16 + 2 * segments)
    deltas = words(offset + 16 + 4 * segments, True)
    range_at = offset + 16 + 6 * segments
    ranges = words(range_at)
    code = ord(char)
    for i in range(segments):
        if starts[i] <= code <= ends[i]:
            if ranges[i] == 0:
                return (code + deltas[i]) & 0xFFFF
            at = range_at + 2 * i + ranges[i] + 2 * (code - starts[i])
            glyph = struct.unpack('>H', cmap[at:at + 2])[0]
            return (glyph + deltas[i]) & 0xFFFF if glyph else 0
    raise ValueError('no glyph for %r' % char)


def name_table(family):
    records = [(1, family), (2, 'Regular'), (3, family + ' Regular'), (4, family), (5, 'Version 1.0'),
               (6, family.replace(' ', '') + '-Regular')]
    entries, strings = b'', b''
    for name_id, text in records:
        encoded = text.encode('utf-16-be')
        entries += struct.pack('>HHHHHH', 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return bytearray(struct.pack('>HHH', 0, len(records), 6 + 12 * len(records)) + entries + strings)


def checksum(data):
    data = bytes(data) + b'\0' * (-len(data) % 4)
    return sum(struct.unpack('>%dI' % (len(data) // 4), data)) & 0xFFFFFFFF


def derive(source, target, family):
    data = open(source, 'rb').read()
    tables = tables_of(data)
    if struct.unpack('>H', tables[b'head'][18:20])[0] != 2048:
        raise ValueError('unexpected units per em')
    metrics = struct.unpack('>H', tables[b'hhea'][34:36])[0]
    stop = glyph_of(tables, '.')
    if stop >= metrics:
        raise ValueError('the full stop has no advance of its own')
    hmtx = tables[b'hmtx']
    advance = struct.unpack('>H', hmtx[4 * stop:4 * stop + 2])[0]
    if advance < FULL_STOP_ADVANCE:
        hmtx[4 * stop:4 * stop + 2] = struct.pack('>H', FULL_STOP_ADVANCE)
    tables[b'name'] = name_table(family)
    tables[b'head'][8:12] = b'\0\0\0\0'

    tags = sorted(tables)
    search = 1
    while search * 2 <= len(tags):
        search *= 2
    out = bytearray(data[:4] + struct.pack('>HHHH', len(tags), search * 16, search.bit_length() - 1,
                                           (len(tags) - search) * 16))
    offset = 12 + 16 * len(tags)
    body = bytearray()
    head_at = 0
    for tag in tags:
        table = bytes(tables[tag])
        if tag == b'head':
            head_at = offset + len(body)
        out += struct.pack('>4sIII', tag, checksum(table), offset + len(body), len(table))
        body += table + b'\0' * (-len(table) % 4)
    out += body
    out[head_at + 8:head_at + 12] = struct.pack('>I', (0xB1B0AFBA - checksum(out)) & 0xFFFFFFFF)
    with open(target + '.part', 'wb') as f:
        f.write(out)
    import os
    os.replace(target + '.part', target)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    derive(sys.argv[1], sys.argv[2], sys.argv[3])
