#!/usr/bin/env python3
"""Builds a database file of the program folder from SQL text files (schema and data).

The program's ".mdb" files are SQLite databases reached through Brisova; their schema and
master data live in the repository as SQL text, and this makes the binary at build time.
Usage: mkdb.py [--keep TABLE,TABLE...] OUT.mdb FILE.sql [FILE.sql ...]
With --keep only the named tables stay (one master split into several files).
"""
import os, sqlite3, sys

def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    args = sys.argv[1:]
    keep = None
    if args[0] == "--keep":
        keep = set(args[1].split(","))
        args = args[2:]
    out, sources = args[0], args[1:]
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    con = sqlite3.connect(tmp)
    try:
        for path in sources:
            with open(path, encoding="utf-8-sig") as f:
                con.executescript(f.read())
        if keep is not None:
            names = [r[0] for r in con.execute("select name from sqlite_master where type = 'table'")]
            missing = keep - set(names)
            if missing:
                sys.exit("mkdb: no table " + ", ".join(sorted(missing)))
            for n in names:
                if n not in keep:
                    con.execute('drop table "%s"' % n.replace('"', '""'))
        con.commit()
    finally:
        con.close()
    os.replace(tmp, out)

if __name__ == "__main__":
    main()
