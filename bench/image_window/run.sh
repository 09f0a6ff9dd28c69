#!/usr/bin/env bash
# Runs the image-window benchmark twice under Wine on a virtual display.
# Usage: bench/image_window/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/image_window_bench.exe
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target image_window_bench first" >&2; exit 1; }
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/wine-run" "$exe" "Z:${photos//\//\\}" | tr -d '\r'
done
