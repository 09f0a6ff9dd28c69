#!/usr/bin/env bash
# Runs the album fill benchmark twice under Wine, the second run with the fill's turn first,
# and prints the times, their ratio and the machine's load of each run.
# Usage: bench/album_fill/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/album_fill_photos
exe=$build/bench/album_fill_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target album_fill_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target album_fill_bench first" >&2; exit 1; }
cat "$photos"/*.jpg > /dev/null  # warm the file cache
. "$top/tools/env.sh"
winphotos="Z:${photos//\//\\}"
# The program's libraries lie in the program folder of the build.
export WINEPATH="Z:${build//\//\\}\\program"
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  order=$([ $run = 2 ] && echo fill-first || true)
  LC_ALL=ja_JP.UTF-8 timeout -k 10 600 "$wine_loader" "$exe" "$winphotos" $order 2>/dev/null | tr -d '\r'
done
