#!/usr/bin/env bash
# Runs the photo-database fill benchmark under Wine at 1,000 and at 10,000 photos, each twice
# with the machine's load. Usage: bench/photodb_fill/run.sh [BUILD_FOLDER]
# On a machine shared with other work, `taskset -c A,B bench/photodb_fill/run.sh` (two CPUs, as
# the CI machine has; the Wine server started by it takes them too) gives far steadier figures:
# unpinned, what a round trip to the Wine server costs changes several times over within a minute.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
exe=$build/bench/photodb_fill_bench.exe
[ -f "$exe" ] || { echo "build the target photodb_fill_bench first" >&2; exit 1; }
ORV_BUILD_DIR="$build" . "$top/tools/env.sh"
orv_wine_prefix
for photos in 1000 10000; do
  for run in 1 2; do
    echo "$photos photos, run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
    (cd "$build/bench" && ORV_BENCH_PHOTOS=$photos "$build/wine-run" "$exe" 2>/dev/null | tr -d '\r')
  done
done
# The generated bookshelf (20,000 files) and the databases would otherwise stay in the prefix,
# which every test run copies for each of its lanes.
rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/pdb_bench_shelf "$WINEPREFIX"/drive_c/users/*/Temp/G_PHOTO.mdb* \
  "$WINEPREFIX"/drive_c/users/*/Temp/pdb_bench_plain.mdb*
