#!/usr/bin/env bash
# Runs the effects benchmark twice under Wine and prints, per filter, its time and its ratio to the
# plain read-write pass over the same pixels, measured in the same run, and the filter's phases.
# Usage: bench/effects/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
exe=$build/bench/effects_bench.exe
[ -f "$exe" ] || { echo "build the target effects_bench first" >&2; exit 1; }
ORV_BUILD_DIR=$build . "$top/tools/env.sh"
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  timeout -k 10 900 "$wine_loader" "$exe" 2>/dev/null | tr -d '\r'
done
orv_wine_stop
