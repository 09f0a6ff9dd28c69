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
# Xvfb has no window manager: Wine would wait 2 s whenever the progress window is hidden,
# which a desktop never does. The bench's windows are unmanaged, as the test programs' are.
reg="$WINEPREFIX/orv-bench-unmanaged.reg"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\n"Managed"="N"\n\n' \
  "${exe##*/}" > "$reg"
timeout -k 5 60 "$wine_loader" regedit /s "$(printf 'Z:%s' "$reg" | tr / '\\')" >/dev/null 2>&1 || true
# Twice in one go, so that the noise shows.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$build/wine-run" "$exe" "Z:${photos//\//\\}" | tr -d '\r'
done
