# Sourced by tools/test: runs the test programs side by side in separate lanes.
#
# The test programs share more than the CPU: the Wine prefix (and so the user's temporary and
# application-data folders, where the programs keep fixed-name hand-off files), the folder of
# the test programs (files placed beside them) and the program folder. A lane gives each of
# these its own copy, bind-mounted at the same path in a private mount namespace, with its own
# wineserver and its own virtual display (keyboard focus and screen grabs stay within a lane).
# Lanes take the next test from one queue, longest first by the times of the last run.

# True when this machine lets us make private mount namespaces.
orv_lanes_possible() {
  command -v unshare >/dev/null && command -v Xvfb >/dev/null || return 1
  unshare -m --propagation private true 2>/dev/null
}

# orv_run_lanes N: runs every CTest test of the build (those whose name matches
# ORV_TEST_FILTER when it is set) in at most N lanes; prints a line per test and the output of
# those that failed, then "tests: P passed, F failed". Returns non-zero on failure.
orv_run_lanes() {
  local n=$1 lanes="$build/lanes" times="$build/test-times.txt" i
  # A fresh build folder orders by the times kept with the tools (any order is correct; a long
  # test started last only makes the run longer).
  local order="$times"
  [ -f "$order" ] || order="$top/tools/test-times.txt"
  rm -rf "$lanes"
  mkdir -p "$lanes"
  # One prefix made once, then copied: creating it is the slow part.
  orv_wine_prefix
  # The copies must hold what the prefix's set-up wrote: the server saves it as it ends.
  WINEPREFIX="$WINEPREFIX" "$wine_server" -w 2>/dev/null || true
  # A queue line is a test and those that depend on it, run in order in one lane; longest
  # first by the last run's times, tests not timed yet first.
  ctest --test-dir "$build" --show-only=json-v1 > "$lanes/tests.json"
  ORV_TEST_FILTER="${ORV_TEST_FILTER:-}" python3 - "$lanes/tests.json" "$order" > "$lanes/queue" <<'PY'
import json, os, re, sys
tests = json.load(open(sys.argv[1]))["tests"]
pattern = os.environ.get("ORV_TEST_FILTER", "")
if pattern:
    # A test's dependencies run with it, as in a run of the whole suite.
    wanted = {t["name"] for t in tests if re.search(pattern, t["name"])}
    needed = set(wanted)
    by_name = {t["name"]: t for t in tests}
    todo = list(wanted)
    while todo:
        props = {p["name"]: p["value"] for p in by_name[todo.pop()].get("properties", [])}
        for d in props.get("DEPENDS", []):
            if d in by_name and d not in needed:
                needed.add(d)
                todo.append(d)
    tests = [t for t in tests if t["name"] in needed]
times = {}
try:
    for line in open(sys.argv[2]):
        f = line.split()
        if len(f) == 2: times[f[0]] = int(f[1])
except OSError:
    pass
deps = {}
for t in tests:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    deps[t["name"]] = [d for d in props.get("DEPENDS", [])]
def root(n, seen=()):
    return n if not deps.get(n) or n in seen else root(deps[n][0], seen + (n,))
units = {}
for t in tests:
    units.setdefault(root(t["name"]), []).append(t["name"])
for r in units:
    units[r].sort(key=lambda n: n != r)
cost = lambda u: sum(times.get(n, 100000) for n in u)
for u in sorted(units.values(), key=cost, reverse=True):
    print(" ".join(u))
PY
  tr ' ' '\n' < "$lanes/queue" | sed '/^$/d' > "$lanes/all"
  # No more lanes than queue lines: each lane copies a Wine prefix.
  local units
  units=$(grep -c . "$lanes/queue" || true)
  [ "$units" -lt "$n" ] && n=$units
  if [ "$n" -lt 1 ]; then
    echo "tests: 0 passed, 0 failed"
    return 0
  fi
  : > "$lanes/results"
  : > "$lanes/queue.lock"
  mkdir -p "$build/Testing"
  for i in $(seq 1 "$n"); do
    mkdir -p "$lanes/$i/Testing"
    cp -a "$build/wineprefix" "$lanes/$i/wineprefix"
    cp -a "$build/tests" "$lanes/$i/tests"
    cp -a "$build/program" "$lanes/$i/program"
    unshare -m --propagation private bash -c '
      set -u
      b=$1 l=$2 i=$3 top=$4
      mount --bind "$l/$i/wineprefix" "$b/wineprefix"
      mount --bind "$l/$i/tests" "$b/tests"
      mount --bind "$l/$i/program" "$b/program"
      mount --bind "$l/$i/Testing" "$b/Testing"
      . "$top/tools/env.sh"
      exec 3> "$l/$i/display"
      Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xpid=$!
      for _ in $(seq 100); do [ -s "$l/$i/display" ] && break; sleep 0.1; done
      export DISPLAY=":$(head -1 "$l/$i/display")"
      # Each lane prints to a print server of its own (tools/printer.sh).
      . "$top/tools/printer.sh"
      orv_printer_start "$l/$i/printer" || echo "lane $i: no PDF printer; the printing tests skip"
      orv_wine_warm
      while :; do
        # The lock is a file of its own: sed -i puts a new queue file in place, and a lock on
        # the queue itself would then be taken by two lanes at once (each on another file).
        unit=$(flock "$l/queue.lock" sh -c "head -1 \"$l/queue\"; sed -i 1d \"$l/queue\"")
        [ -n "$unit" ] || break
        for t in $unit; do
          s=$(date +%s)
          ctest --test-dir "$b" -R "^${t}\$" --output-on-failure --timeout 900 > "$l/$i/$t.log" 2>&1
          rc=$?
          d=$(( $(date +%s) - s ))
          if [ $rc = 0 ] && grep -q "tests passed, 0 tests failed out of 1" "$l/$i/$t.log"; then r=passed; else r=failed; fi
          flock "$l/results" sh -c "echo \"$t $r $d $i\" >> \"$l/results\""
          echo "lane $i: $t $r ($d s)"
        done
      done
      orv_wine_stop
      orv_printer_stop
      kill $xpid 2>/dev/null
      wait $xpid 2>/dev/null
      exit 0' _ "$build" "$lanes" "$i" "$top" &
    sleep 1
  done
  wait
  # The copies are large (a Wine prefix each); the logs stay for a look at what failed.
  rm -rf "$lanes"/*/wineprefix "$lanes"/*/tests "$lanes"/*/program
  local pass fail
  pass=$(awk '$2 == "passed"' "$lanes/results" | wc -l)
  fail=$(( $(wc -l < "$lanes/all") - pass ))
  awk '$2 == "failed" { print $1, $4 }' "$lanes/results" | while read -r t i; do
    echo "---- $t (lane $i) ----"
    # The passing cases say nothing; a case still running when the time ran out is named.
    awk '/^\[ RUN +\]/ { run = $0; open = 1; next }
         /^\[ +OK \]/ { open = 0; next }
         /^\[ +FAILED +\]/ { open = 0 }
         { print }
         END { if (open) print "still running when the time ran out: " run }' "$lanes/$i/$t.log"
  done
  # Tests no lane reached (a lane that died) count as failed.
  comm -23 <(sort "$lanes/all") <(cut -d' ' -f1 "$lanes/results" | sort) | sed 's/^/not run: /'
  awk '{ print $1, $3 }' "$lanes/results" > "$times"
  echo "tests: $pass passed, $fail failed"
  [ "$fail" = 0 ]
}
