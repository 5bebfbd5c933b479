#!/usr/bin/env bash
# Runs the whole suite ROUNDS times (default 3) at JOBS parallel tests (default twice the
# cores) while LOAD busy workers (default one per core) keep the CPUs busy, in the Debug
# tree (GCC, a warning failing the build) and, the same way, the threaded tests under
# ThreadSanitizer. The long tests CI leaves out run here too. Prints every test that
# failed, with its output and the command that runs it again; fails if any did.
#   ROUNDS=3 JOBS=8 LOAD=4 CPUS=0-3 nice bash scripts/load-suite.sh
# CPUS pins the tests and the load to those cores (taskset), JOBS then defaulting to
# twice their number. BUILD=0 runs the trees as they are built; CTEST_ARGS are added to
# every ctest (CTEST_ARGS="-R Roundtrip" runs only those). TREES="debug" or "tsan" runs
# the rounds in that tree alone.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-3}
pin=()
cores=$(nproc)
if [ -n "${CPUS:-}" ]; then
  pin=(taskset -c "$CPUS")
  cores=$("${pin[@]}" nproc)
fi
jobs=${JOBS:-$((2 * cores))}
load=${LOAD:-$cores}
debug_tree=${BUILD_DIR:-build}
tsan_tree=${TSAN_DIR:-build-tsan}
logs=$(mktemp -d /tmp/load-suite.XXXXXX)

make --no-print-directory deps >/dev/null
if [ "${BUILD:-1}" != 0 ]; then
  make --no-print-directory build BUILD_DIR="$debug_tree" JOBS="$cores" WERROR=1 >"$logs/build-debug.log" ||
    { tail -50 "$logs/build-debug.log"; exit 1; }
  make --no-print-directory build BUILD_DIR="$tsan_tree" SANITIZE=thread TARGET=threaded_tests JOBS="$cores" \
    WERROR=1 >"$logs/build-tsan.log" || { tail -50 "$logs/build-tsan.log"; exit 1; }
fi

workers=()
stop_load() {
  local pid
  for pid in "${workers[@]}"; do kill "$pid" 2>/dev/null || true; done
  workers=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM
if [ "$load" -gt 0 ]; then
  "${pin[@]}" stress-ng --cpu "$load" --quiet &
  workers+=($!)
fi

# Prints each failed case of a JUnit file: its output (a long one's start and end), then
# the command to run it again.
report_failures() {
  python3 - "$1" "$2" "$3" <<'EOF'
import re, sys, xml.etree.ElementTree as ET
junit, tree, args = sys.argv[1:]
for case in ET.parse(junit).getroot().iter("testcase"):
    if case.get("status") != "fail":
        continue
    name = case.get("name")
    out = case.findtext("system-out") or ""
    print(f"---- FAILED ({case.get('status')}, {case.get('time')} s): {name}")
    out = out.rstrip()
    # A sanitizer's report starts with what it found: keep the start and the end.
    print(out if len(out) <= 20000 else out[:8000] + "\n[...]\n" + out[-12000:])
    print(f"---- again: (cd {tree} && ctest {args} -R '^{re.escape(name)}$' --output-on-failure)")
EOF
}

# run_round <tree> <label> <round> [ctest args...]
failures=0
summary=()
run_round() {
  local tree=$1 what=$2 round=$3 start=$SECONDS
  shift 3
  local junit="$logs/$what-$round.xml" rc=0
  echo "== $what, round $round of $rounds: ctest -j $jobs $* (load ${load} workers)"
  # shellcheck disable=SC2086
  (cd "$tree" && "${pin[@]}" ctest -j "$jobs" --output-junit "$junit" "$@" ${CTEST_ARGS:-} >"$logs/$what-$round.log" 2>&1) || rc=$?
  local failed=0
  [ ! -f "$junit" ] || failed=$(grep -c '<testcase .*status="fail' "$junit" || true)
  summary+=("$(printf '%-6s round %d: %4d s, %s failed' "$what" "$round" $((SECONDS - start)) "$failed")")
  if [ "$rc" -ne 0 ]; then
    failures=$((failures + 1))
    [ ! -f "$junit" ] || report_failures "$junit" "$tree" "$*"
    [ "$failed" != 0 ] || tail -20 "$logs/$what-$round.log"
  fi
  echo "${summary[-1]}"
}

trees=${TREES:-debug tsan}
for round in $(seq "$rounds"); do
  [[ " $trees " != *" debug "* ]] || run_round "$debug_tree" debug "$round"
  [[ " $trees " != *" tsan "* ]] || run_round "$tsan_tree" tsan "$round" -L threaded
done
stop_load

echo "== summary (logs in $logs, load average $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%s\n' "${summary[@]}"
[ "$failures" -eq 0 ]
