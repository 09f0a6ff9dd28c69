#!/usr/bin/env python3
"""Builds a database file of the program folder from SQL text files (schema and data).

The program's ".mdb" files are SQLite databases reached through Brisova; their schema and
master data live in the repository as SQL text, and this makes the binary at build time.
Usage: mkdb.py OUT.mdb FILE.sql [FILE.sql ...]
"""
import os, sqlite3, sys

def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, sources = sys.argv[1], sys.argv[2:]
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    con = sqlite3.connect(tmp)
    try:
        for path in sources:
            with open(path, encoding="utf-8-sig") as f:
                con.executescript(f.read())
        con.commit()
    finally:
        con.close()
    os.replace(tmp, out)

if __name__ == "__main__":
    main()
