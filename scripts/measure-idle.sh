#!/usr/bin/env bash
# Measures what an untouched Velquin costs: starts it on a private Xvfb with the
# simulated controller, lets it settle, then reports the processor time it used over
# a quiet interval as a share of one core. With "connected" it starts with a setup
# file that connects to COM1 at once, so the worker polls the whole time; a page slot
# after it (velquin/page/TreeSlots.h) is the page shown once connected, e.g. 58 Encoder.
#   scripts/measure-idle.sh [build_dir] [seconds] [connected [slot]]     (goal: under 1 %)
set -euo pipefail
build_dir="$(cd "${1:-build}" && pwd)"
seconds="${2:-20}"
mode="${3:-}"
slot="${4:-}"
settle=5
program="$build_dir/bin/Velquin"
[ -x "$program" ] || { echo "Velquin is not built: $program is missing." >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)." >&2; exit 1; }

work="$(mktemp -d)"
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "No free X display number." >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
velquin=""
cleanup() {
  [ -n "$velquin" ] && kill "$velquin" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

cd "$work"
if [ "$mode" = connected ]; then
  printf '[Connect]\r\nComName=COM1\r\nAutoConnect=1\r\n' > Velquin.ini
  [ -z "$slot" ] || printf '[Common]\r\nLastDialog=%s\r\n' "$slot" >> Velquin.ini
fi
DISPLAY="$display" FENLO_PORTS="${FENLO_PORTS:-COM1=FENLO-PCIE,1.6,4}" "$program" >/dev/null 2>&1 &
velquin=$!
sleep "$settle"
kill -0 "$velquin" 2>/dev/null || { echo "Velquin ended early." >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$velquin/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep "$seconds"
after="$(ticks)"
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
  -v m="${mode:-not connected}${slot:+, page $slot}" \
  'BEGIN { printf "Velquin idle (%s): %.2f %% of a core over %d s (%d ticks at %d Hz)\n", m, 100 * t / hz / s, s, t, hz }'
