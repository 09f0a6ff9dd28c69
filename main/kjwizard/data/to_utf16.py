#!/usr/bin/env python3
"""Writes a UTF-8 text file as UTF-16LE with a byte-order mark and CR LF line ends."""
import os, sys

src, out = sys.argv[1:3]
with open(src, encoding="utf-8") as f:
    text = f.read()
tmp = out + ".tmp"
with open(tmp, "w", encoding="utf-16", newline="\r\n") as f:
    f.write(text)
os.replace(tmp, out)
