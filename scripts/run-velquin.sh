#!/usr/bin/env bash
# Starts Velquin with the simulated controller; used by `make run`.
set -euo pipefail
build_dir="${1:-build}"
if [ ! -x "$build_dir/velquin/Velquin" ]; then
  echo "Velquin is not built yet: only the platform layers exist so far." >&2
  exit 1
fi
exec "$build_dir/velquin/Velquin"
