#!/usr/bin/env bash
# Runs the catalogue benchmark twice under Wine on a virtual display (it makes its own photos).
# Usage: bench/composer_catalogue/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
exe=$build/bench/composer_catalogue_bench.exe
[ -f "$exe" ] || { echo "build the target composer_catalogue_bench first" >&2; exit 1; }
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/wine-run" "$exe" | tr -d '\r'
done
