#!/usr/bin/env bash
# Runs the start-up benchmark under Wine (needs an X display: run it inside xvfb-run).
# Usage: bench/startup/run.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
exe=$build/bench/startup_bench.exe
[ -f "$exe" ] || { echo "build the target startup_bench first" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Twice in one go, so that the noise of a shared machine shows. The output goes through a file:
# a tool the program started may outlive it and would hold a pipe open.
for run in 1 2; do
  echo "run $run, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  (cd "$build/bench" && "$build/wine-run" "$exe" >"$log" 2>&1) || echo "run $run failed"
  tr -d '\r' <"$log" | grep -v '^wine\|fixme'
done
