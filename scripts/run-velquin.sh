#!/usr/bin/env bash
# Starts Velquin with the simulated controller; used by `make run`.
# The simulated controller sits on COM1 (FENLO_PORTS may say otherwise). Velquin's
# settings file "Velquin.ini" lives in its working directory, $build_dir/velquin-run.
# Without a display Velquin prints its window tree and ends.
set -euo pipefail
build_dir="$(cd "${1:-build}" && pwd)"
program="$build_dir/bin/Velquin"
if [ ! -x "$program" ]; then
  echo "Velquin is not built: $program is missing." >&2
  exit 1
fi
export FENLO_PORTS="${FENLO_PORTS:-COM1=FENLO-PCIE,1.6,4}"
mkdir -p "$build_dir/velquin-run"
cd "$build_dir/velquin-run"
exec "$program"
