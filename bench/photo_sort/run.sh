#!/usr/bin/env bash
# Runs the photo sorting benchmark twice under Wine (needs an X display: run it inside xvfb-run).
# Usage: bench/photo_sort/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/photo_sort_photos
exe=$build/bench/photo_sort_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target photo_sort_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target photo_sort_bench first" >&2; exit 1; }
ORV_BUILD_DIR="$build" . "$top/tools/env.sh"
orv_wine_prefix
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$build/wine-run" "$exe" "Z:${photos//\//\\}" | tr -d '\r'
done
