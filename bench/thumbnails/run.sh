#!/usr/bin/env bash
# Runs the thumbnail benchmark twice in one go: the native scaled decode (djpeg -scale 1/8 of
# libjpeg-turbo-progs) of the 100 photos, then the library under Wine at the album's cell
# size (160 x 120, where the Exif thumbnail serves) and at 480 x 360 (a 1/8 scaled decode),
# and prints the ratios. Usage: bench/thumbnails/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
photos=$build/bench/thumbnail_photos
exe=$build/bench/thumbnails_bench.exe
# The photos are made on the first run (a few gigabytes: no build makes them).
cmake --build "$build" --target thumbnail_photos >/dev/null
[ -f "$photos/made.txt" ] && [ -f "$exe" ] || { echo "build the target thumbnails_bench first" >&2; exit 1; }
command -v djpeg >/dev/null || { echo "djpeg missing: install libjpeg-turbo-progs" >&2; exit 1; }
n=$(ls "$photos"/*.jpg | wc -l)
for f in "$photos"/*.jpg; do djpeg -scale 1/8 -bmp "$f" >/dev/null; done  # warm the file cache
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run"
  # Wall time of the loop (a process start per picture included) and the CPU time it used.
  TIMEFORMAT='%3U %3S'
  t0=$(date +%s%N)
  cpu=$( { time (for f in "$photos"/*.jpg; do djpeg -scale 1/8 -bmp "$f" >/dev/null; done) ; } 2>&1 )
  t1=$(date +%s%N)
  native=$(awk -v a="$t0" -v b="$t1" -v n="$n" 'BEGIN { printf "%.2f", (b - a) / 1e6 / n }')
  native_cpu=$(awk -v c="$cpu" -v n="$n" 'BEGIN { split(c, t, " "); printf "%.2f", (t[1] + t[2]) * 1000 / n }')
  echo "native djpeg -scale 1/8: $native ms per picture (CPU $native_cpu ms), load: $(cut -d' ' -f1-3 /proc/loadavg)"
  winphotos="Z:${photos//\//\\}"
  cell=$("$build/wine-run" "$exe" "$winphotos" 160 120 2>/dev/null | tr -d '\r')
  big=$("$build/wine-run" "$exe" "$winphotos" 480 360 2>/dev/null | tr -d '\r')
  echo "library, album cell: $cell"
  echo "library, 480 x 360:  $big"
  ms() { sed -n 's/.*, \([0-9.]*\) ms per picture/\1/p' <<<"$1"; }
  awk -v a="$(ms "$cell")" -v b="$(ms "$big")" -v n="$native" \
    -v c="$native_cpu" 'BEGIN { printf "ratio to native, album cell: %.2f (goal 1.5 at most; %.2f against its CPU time)\nratio to native, 480 x 360: %.2f (%.2f against its CPU time)\n", a / n, a / c, b / n, b / c }'
done
