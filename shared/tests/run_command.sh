#!/bin/sh
# Runs tools/run as a newcomer does, on the test's display (Xvfb: no window manager), with the
# test program given (the second argument; the first, CTest's Wine runner, is not used) as the
# program folder's ORVANTE.BIN, in a build folder of its own with a Wine prefix of its own.
# Then the PDF the program printed must lie in that build folder's "printed" folder.
set -u
exe=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch="$PWD/run_command_build"
rm -rf "$scratch"
mkdir -p "$scratch/program"
cp "$exe" "$scratch/program/ORVANTE.BIN"
# The print server of the test run is not the one tools/run must start.
unset CUPS_SERVER ORV_PRINT_PDF_DIR ORV_PRINT_LOG_DIR
expect=N
if command -v xprop >/dev/null && xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  expect=Y
fi
ORV_BUILD_DIR="$scratch" ORV_RUN_BUILD=0 ORV_RUN_EXPECT_DECORATED=$expect \
  timeout -k 10 400 bash "$top/tools/run" --gtest_color=no
rc=$?
if [ $rc = 0 ] && [ "$(id -u)" = 0 ] && ! ls "$scratch"/printed/*.pdf >/dev/null 2>&1; then
  echo "run_command: nothing in $scratch/printed"
  rc=1
fi
WINEPREFIX="$scratch/wineprefix" "$(command -v wineserver || echo /usr/lib/wine/wineserver64)" -k 2>/dev/null
rm -rf "$scratch"
exit $rc
