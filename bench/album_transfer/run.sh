#!/usr/bin/env bash
# Runs the album transfer benchmark under Wine (needs an X display: run it inside xvfb-run).
# Runs it twice. Usage: bench/album_transfer/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/album_transfer_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target thumbnail_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target album_transfer_bench first" >&2; exit 1; }
ORV_BUILD_DIR="$build" . "$top/tools/env.sh"
orv_wine_prefix
# Two runs in one go, each with the machine's load, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$build/wine-run" "$exe" "Z:${photos//\//\\}" 2>/dev/null | tr -d '\r'
done
