#!/usr/bin/env bash
# Runs the album-opening benchmark under Wine (needs an X display: run it inside xvfb-run).
# Usage: bench/album_open/run.sh [BUILD_FOLDER [fitted|jfif|none]] (one case alone with the second)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/album_open_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target thumbnail_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target album_open_bench first" >&2; exit 1; }
# Twice in one go, so that the noise of a shared machine shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$build/wine-run" "$exe" "Z:${photos//\//\\}" ${2:-} | tr -d '\r'
done
