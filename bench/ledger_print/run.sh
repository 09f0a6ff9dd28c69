#!/usr/bin/env bash
# Runs the ledger-printing benchmark under Wine with a private PDF printer (tools/printer.sh);
# needs an X display: run it inside xvfb-run. Usage: bench/ledger_print/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/ledger_print_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target thumbnail_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target ledger_print_bench first" >&2; exit 1; }
# The prefix as the tests and the program have it (the dialog face's stand-in among others).
ORV_BUILD_DIR="$build" . "$top/tools/env.sh"
orv_wine_prefix
. "$top/tools/printer.sh"
orv_printer_possible || { echo "no CUPS daemon or CUPS-PDF driver: run tools/setup" >&2; exit 1; }
orv_printer_start "$build/bench/printer"
trap orv_printer_stop EXIT
# The benchmark waits for each PDF before it times the next phase; no page pictures are made.
: > "$build/bench/printer/render-dpi"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/wine-run" "$exe" "Z:${photos//\//\\}" | tr -d '\r'
