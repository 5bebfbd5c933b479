#!/usr/bin/env bash
# The STOP soak (bench/soak/StopSoak.cpp): Velquin on an Xvfb of its own, driven for
# HOURS of virtual time (default 1) by a user scripted from each seed of SEEDS
# (default "1"), pressing STOP, through the display and posted, among page changes,
# runs, command files, hung calls, open boxes and line faults, in the normal tree and
# for TSAN_HOURS (default HOURS) under ThreadSanitizer (TREES="normal tsan", the
# default; either alone). AT_ONCE runs go side by side (default 1). Prints each run's
# figures, among them the STOPs later than BOUND_MS of real time (default 250; four
# times that under ThreadSanitizer), which load decides and which fail nothing; fails
# when a run finds a deadlock, a move after a STOP, a STOP lost, held back or late
# (the window thread took what came after the press first), or a sanitizer report,
# and then prints the command that replays the failing seed.
#   HOURS=10 SEEDS="1 2 3" AT_ONCE=3 JOBS=4 bash scripts/stop-soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${HOURS:-1}
tsan_hours=${TSAN_HOURS:-$hours}
seeds=${SEEDS:-${SEED:-1}}
trees=${TREES:-normal tsan}
bound=${BOUND_MS:-250}
at_once=${AT_ONCE:-1}
jobs=${JOBS:-$(nproc)}

for tree in $trees; do
    case $tree in
        normal) make --no-print-directory build TARGET=velquin_stop_soak JOBS="$jobs" >/dev/null ;;
        tsan) make --no-print-directory build BUILD_DIR=build-tsan SANITIZE=thread TARGET=velquin_stop_soak \
            JOBS="$jobs" >/dev/null ;;
        *) echo "unknown tree $tree (normal, tsan)" >&2; exit 2 ;;
    esac
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: its output in $out/TREE-SEED, its exit code in $out/TREE-SEED.rc.
run() {
    local tree=$1 seed=$2
    if [ "$tree" = normal ]; then
        build/bin/velquin_stop_soak --hours="$hours" --seed="$seed" --bound-ms="$bound" --gtest_brief=1
    else
        TSAN_OPTIONS="halt_on_error=0 exitcode=66" build-tsan/bin/velquin_stop_soak --hours="$tsan_hours" \
            --seed="$seed" --bound-ms=$((bound * 4)) --gtest_brief=1
    fi >"$out/$tree-$seed" 2>&1 && echo 0 >"$out/$tree-$seed.rc" || echo $? >"$out/$tree-$seed.rc"
}

for tree in $trees; do
    for seed in $seeds; do
        while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
        run "$tree" "$seed" &
    done
done
wait

status=0
for tree in $trees; do
    for seed in $seeds; do
        echo "== $tree tree, seed $seed"
        cat "$out/$tree-$seed"
        if [ "$(cat "$out/$tree-$seed.rc")" != 0 ]; then
            status=1
            tree_hours=$hours
            [ "$tree" = tsan ] && tree_hours=$tsan_hours
            echo "FAILED (exit $(cat "$out/$tree-$seed.rc")); replay: TREES=$tree SEEDS=$seed HOURS=$tree_hours" \
                "BOUND_MS=$bound bash scripts/stop-soak.sh"
        fi
    done
done
exit "$status"
