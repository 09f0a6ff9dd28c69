#!/usr/bin/env bash
# Runs the album transfer benchmark under Wine (needs an X display: run it inside xvfb-run).
# Usage: bench/album_transfer/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/album_transfer_bench.exe
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target album_transfer_bench first" >&2; exit 1; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/wine-run" "$exe" "Z:${photos//\//\\}" | tr -d '\r'
