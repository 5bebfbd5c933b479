#!/usr/bin/env bash
# Brimtal2 as a user starts it, installing a setup silently, against "cp -r" of the same
# source: both pinned to one core, taking turns (which goes first alternates from pair to
# pair), each starting with nothing left to write back and with its target gone.
# Prints each pair's seconds and the medians of processor time (user + system) and wall
# time, and of cp / ours pair by pair (above 1: ours is faster).
#
#   bench/installer/install-vs-cp.sh BRIMTAL2 CASE [PAIRS] [CORE]
#
# CASE: tree  (20,000 files of 4 KiB in 2,000 folders, one recursive record)
#       large (300 MiB in six files of 50 MiB, one record each)
#       one   (one 4 KiB file: the fixed cost of a start, against cp of that file)
# PAIRS defaults to 11, CORE to 5. The setups are made once below $BENCH_DIR
# (default /tmp/install-vs-cp-<user>) and kept for later calls.
set -euo pipefail

brimtal2=$(realpath "$1")
case_name=$2
pairs=${3:-11}
core=${4:-5}
root=${BENCH_DIR:-/tmp/install-vs-cp-$(id -un)}/$case_name
setup=$root/c/Setup
program="$root/c/Program Files (x86)/Velquin 1.62"
copy=$root/c/cp-copy

make_setup() {
    rm -rf "$root"
    mkdir -p "$setup"
    python3 - "$setup" "$case_name" <<'EOF'
import os, sys
setup, case = sys.argv[1], sys.argv[2]
lines = ["<PROGRAMINFO>", "NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0", "</PROGRAMINFO>",
         "<GUI>", "GUITYPE:CLASSIC", "</GUI>", "<INSTALL>"]
def write(path, size, fill):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        block = bytes([fill]) * (1 << 20)
        while size > 0:
            out.write(block[:min(size, len(block))])
            size -= min(size, len(block))
if case == "tree":
    for d in range(40):
        for s in [None] + list(range(49)):
            folder = os.path.join(setup, "Source", "Module%d" % d) + ("" if s is None else "/Part%d" % s)
            for i in range(10):
                write(os.path.join(folder, "file%d.dat" % i), 4096, ord("a") + (d + (s or 0) + i) % 26)
    lines.append("Source\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Source")
elif case == "large":
    for i in range(6):
        write(os.path.join(setup, "Source", "large%d.bin" % i), 50 << 20, ord("A") + i)
        lines.append("Source\\large%d.bin <TO> <PROGRAMFOLDER>\\large%d.bin" % (i, i))
elif case == "one":
    write(os.path.join(setup, "Source", "one.dat"), 4096, ord("o"))
    lines.append("Source\\one.dat <TO> <PROGRAMFOLDER>\\one.dat")
else:
    sys.exit("unknown case " + case)
lines.append("</INSTALL>")
with open(os.path.join(setup, "Qormset.dat"), "w", newline="") as out:
    out.write("".join(line + "\r\n" for line in lines))
open(os.path.join(setup, "bp-qormsetflag.dat"), "w").close()  # a plain definition
EOF
    touch "$root/.made"
}
[ -f "$root/.made" ] || make_setup

source=$setup/Source
[ "$case_name" = one ] && source=$setup/Source/one.dat
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$brimtal2" "$root" "$setup" "$program" "$source" "$copy" "$pairs" "$core" <<'EOF'
import os, shutil, statistics, subprocess, sys, time
brimtal2, root, setup, program, source, copy, pairs, core = sys.argv[1:]
commands = {
    "ours": ["taskset", "-c", core, brimtal2, setup + "/Qormset.dat", "/SILENT"],
    "cp": ["taskset", "-c", core, "cp", "-r", source, copy],
}
env = dict(os.environ, DISPLAY="", FENLO_WIN32_ROOT=root)

# One side's run, its target gone and nothing left to write back first: wall and
# processor seconds (user + system, as the kernel counts them).
def run(side):
    shutil.rmtree(program, ignore_errors=True)
    shutil.rmtree(copy, ignore_errors=True)
    os.sync()
    start = time.monotonic()
    child = subprocess.Popen(commands[side], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if status != 0 or (side == "ours" and not os.path.isdir(program)):
        sys.exit(side + " failed: status %d" % status)
    return wall, usage.ru_utime + usage.ru_stime

run("ours"), run("cp")  # warm-up: the setup's pages read, the program loaded once
ours, cp = [], []
for n in range(int(pairs)):
    order = ("ours", "cp") if n % 2 == 0 else ("cp", "ours")
    got = {side: run(side) for side in order}
    ours.append(got["ours"]), cp.append(got["cp"])
    print("pair %2d  ours wall %.4f cpu %.4f   cp wall %.4f cpu %.4f" % (n, *got["ours"], *got["cp"]), flush=True)
shutil.rmtree(program, ignore_errors=True)
shutil.rmtree(copy, ignore_errors=True)
med = statistics.median
print("median   ours wall %.4f cpu %.4f   cp wall %.4f cpu %.4f" %
      (med(o[0] for o in ours), med(o[1] for o in ours), med(c[0] for c in cp), med(c[1] for c in cp)))
for what, k in (("cpu", 1), ("wall", 0)):
    ratios = sorted(c[k] / o[k] for o, c in zip(ours, cp))
    print("cp / ours, %-4s median %.2f  (min %.2f, max %.2f)" % (what, med(ratios), ratios[0], ratios[-1]))
EOF
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
