#!/usr/bin/env bash
# Runs the delivery output benchmark twice under Wine, each run with the machine's load.
# Usage: bench/delivery_out/run.sh [BUILD_FOLDER]. The size comes from the environment:
# ORV_BENCH_PHOTOS (default 1000, a multiple of 200) and ORV_BENCH_PHOTO_KB (default 500),
# e.g. ORV_BENCH_PHOTOS=10000 ORV_BENCH_PHOTO_KB=50 for the run at scale.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
exe=$build/bench/delivery_out_bench.exe
[ -f "$exe" ] || { echo "build the target delivery_out_bench first" >&2; exit 1; }
ORV_BUILD_DIR="$build" . "$top/tools/env.sh"
orv_wine_prefix
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  (cd "$build/bench" && "$build/wine-run" "$exe" 2>/dev/null | tr -d '\r')
done
