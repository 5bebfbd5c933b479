#!/usr/bin/env bash
# Starts Velquin with the simulated controller; used by `make run`.
#
# Velquin keeps its settings ("Velquin.ini" and the files the user saves) in its
# working folder, so that folder lives outside the build tree and survives
# `make clean`: VELQUIN_DIR when the user names one, else
# $XDG_DATA_HOME/velquin (~/.local/share/velquin). The first run creates it with a
# "fenlo-ports.txt" saying which simulated controllers sit on which COM ports; edit
# that file, or set FENLO_PORTS for one run (it overrides the file).
set -euo pipefail
build_dir="$(cd "${1:-build}" && pwd)"
program="$build_dir/bin/Velquin"
if [ ! -x "$program" ]; then
  echo "Velquin is not built: $program is missing." >&2
  exit 1
fi

work_dir="${VELQUIN_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/velquin}"
mkdir -p "$work_dir"
ports_file="$work_dir/fenlo-ports.txt"
if [ ! -e "$ports_file" ]; then
  cat >"$ports_file" <<'EOF'
# The serial ports Velquin sees and the simulated controller on each, one port a
# line (or separated by ';'):  COMn=MODEL,FIRMWARE,AXES[,ETS SLOTS[,DEVICES]]   e.g. COM4=FENLO-MINI-RQ,1.55,2
# ETS SLOTS are the digits of the slots 0-3 holding a stage memory ("02": slots 0 and 2).
# DEVICES, in any order: "slideloader" (a Trayvance slide loader), "multiio" (a multi-I/O
# card): COM1=FENLO-PCIE,1.6,4,02,slideloader,multiio (",," when no slot holds a memory).
# "COMn" alone is a port with nothing attached. FENLO_PORTS, when set, overrides this file.
COM1=FENLO-PCIE,1.6,4,02
EOF
fi

echo "Velquin's working folder (settings, fenlo-ports.txt): $work_dir"
if [ -n "${FENLO_PORTS:-}" ]; then
  echo "Ports from FENLO_PORTS: $FENLO_PORTS"
fi
cd "$work_dir"
exec "$program"
