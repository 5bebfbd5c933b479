#!/usr/bin/env bash
# The STOP soak (bench/soak/StopSoak.cpp): Velquin on an Xvfb of its own, driven for
# HOURS of virtual time (default 1) from seed SEED (default 1) by a random user pressing
# STOP, through the display and posted, among page changes, runs, command files, hung
# calls and line faults, once in the normal tree and once under ThreadSanitizer. Prints
# each run's figures; fails when a run finds a deadlock, a move after a STOP, a STOP
# later than BOUND_MS of real time (default 250; four times that under ThreadSanitizer,
# whose programs run several times slower) or held back, or a sanitizer report.
#   HOURS=4 SEED=3 JOBS=6 bash scripts/stop-soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${HOURS:-1}
seed=${SEED:-1}
bound=${BOUND_MS:-250}
jobs=${JOBS:-$(nproc)}
args=(--hours="$hours" --seed="$seed" --gtest_brief=1)

make --no-print-directory build TARGET=velquin_stop_soak JOBS="$jobs" >/dev/null
make --no-print-directory build BUILD_DIR=build-tsan SANITIZE=thread TARGET=velquin_stop_soak JOBS="$jobs" >/dev/null

status=0
echo "== normal build"
build/bin/velquin_stop_soak "${args[@]}" --bound-ms="$bound" || status=1
echo "== ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=0 exitcode=66" build-tsan/bin/velquin_stop_soak "${args[@]}" --bound-ms=$((bound * 4)) || status=1
exit "$status"
