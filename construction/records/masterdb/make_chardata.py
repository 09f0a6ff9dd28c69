#!/usr/bin/env python3
"""Writes the character data files of the prohibited-character checks into ../data.

unicode_list.dat: the allowed characters, 7,043 UTF-16LE units in ascending order, no header:
JIS X 0208 under both its Windows (cp932) and its standard mapping, printable ASCII and the
half-width katakana (which the substitution table turns into full-width forms anyway).

NeedTransformation.dat: 153 source units, their 153 replacements, 21 unused units, then the
voiced/semi-voiced replacements of the half-width katakana (units 327 to 352).
Unused source slots hold 0, which never occurs inside a zero-terminated text.
"""
import os, struct

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "data")

def jis0208():
    chars = set()
    leads = list(range(0x81, 0x85)) + list(range(0x88, 0xA0)) + list(range(0xE0, 0xEB))
    for lead in leads:
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            b = bytes([lead, trail])
            for codec in ("cp932", "shift_jis"):
                try:
                    chars.add(b.decode(codec))
                except UnicodeDecodeError:
                    pass
    return chars

def allowed_list():
    chars = jis0208()
    chars |= {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xFF61, 0xFFA0)}
    units = sorted(ord(c) for c in chars)
    assert all(u < 0x10000 for u in units)
    assert len(units) == 7043, len(units)
    return units

HALF_KANA = ("。「」、・ヲァィゥェォャュョッー"
             "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
             "マミムメモヤユヨラリルレロワン゛゜")
FULL_SYMBOLS = "！＃＄％＆（）＊＋，．／：；＜＝＞？＠［］＾＿｀｛｜｝￣￥"
ASCII_SYMBOLS = "!#$%&()*+,./:;<=>?@[]^_`{|}~\\"
# Characters outside the allowed list with a single allowed replacement.
OTHERS = [
    ("\u00a0", " "), ("\u00a5", "￥"), ("\u203e", "￣"), ("\u2014", "―"), ("\u2013", "‐"),
    ("\u00b7", "・"), ("\u2022", "・"), ("\u2211", "Σ"), ("\u301d", "“"), ("\u301f", "”"),
    ("\u2236", "："), ("\u2215", "／"), ("\u2044", "／"),
]

def transformation():
    assert len(HALF_KANA) == 63 and len(FULL_SYMBOLS) == 29 and len(ASCII_SYMBOLS) == 29
    src = [chr(c) for c in range(0xFF61, 0xFFA0)] + list(FULL_SYMBOLS) + [s for s, _ in OTHERS]
    rep = list(HALF_KANA) + list(ASCII_SYMBOLS) + [r for _, r in OTHERS]
    allowed = {chr(u) for u in allowed_list()}
    assert all(s not in allowed and r in allowed for s, r in OTHERS)
    assert len(src) <= 153
    src += ["\0"] * (153 - len(src))
    rep += ["\0"] * (153 - len(rep))
    units = [ord(c) for c in src] + [ord(c) for c in rep] + [0] * 21
    units += [ord(c) for c in "ガギグゲゴザジズゼゾダヂヅデド"]   # 327..341: sources 21..35 + voiced mark
    units += [ord(c) for c in "バビブベボ"]                        # 342..346: sources 41..45 + voiced mark
    units += [ord("ヴ")]                                            # 347: source 18 + voiced mark
    units += [ord(c) for c in "パピプペポ"]                        # 348..352: sources 41..45 + semi-voiced mark
    assert len(units) == 353
    return units

def write(name, units):
    with open(os.path.join(data, name), "wb") as f:
        f.write(struct.pack("<%dH" % len(units), *units))

if __name__ == "__main__":
    os.makedirs(data, exist_ok=True)
    write("unicode_list.dat", allowed_list())
    write("NeedTransformation.dat", transformation())
