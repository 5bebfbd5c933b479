#!/usr/bin/env python3
"""clang-tidy over batches of sources, one translation unit per batch (scripts/check-tidy.sh).

usage: tidy-batches.py COMPILE_COMMANDS ROOT BUILD WORKDIR BATCH JOBS -- CLANG_TIDY_ARGS...

The programs' sources (velquin/, installer/, uninstaller/, platform/, and unity files
of the build tree that compile them) are grouped by their compile flags and checked
BATCH at a time; a unity file is a batch already and is checked alone (two of them
nearly always clash). Two files of one batch may clash (file-local names of the same
name, a `using namespace` of one making a name of the next ambiguous): the files a
failed batch's compile errors point at leave it, the rest is checked again, and the
files that left form batches of their own, until every file was part of a batch that
compiled or was checked alone. A split batch's parts start as soon as it ends, so that
no core waits for the slowest of a round. Prints the findings of the batches that
compiled and of files alone; a file that does not compile alone is a finding too.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait

args = sys.argv[1:]
split = args.index("--")
compile_commands, root, build, workdir, size, jobs = args[:split]
tidy_args = args[split + 1:]
size, jobs = int(size), int(jobs)
ours = re.compile(r"(velquin|installer|uninstaller|platform)/")
error_at = re.compile(r"^(/[^:]+):\d+:\d+: error: .*\[clang-diagnostic-error\]$", re.M)

groups = {}
for e in json.load(open(compile_commands)):
    path = os.path.normpath(os.path.join(e["directory"], e["file"]))
    base = build if "/Unity/" in path else root
    if not (path.startswith(base + "/") and ours.match(os.path.relpath(path, base))):
        continue
    argv = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    o = argv.index("-o")
    del argv[o:o + 2]
    argv = [a for a in argv if a not in ("-c", e["file"], path)]
    groups.setdefault((e["directory"], tuple(argv)), []).append(path)

os.makedirs(workdir, exist_ok=True)
counter = iter(range(1 << 30))


def check(directory, argv, files):
    """Runs clang-tidy on one unit that includes `files`; returns (output, files in error)."""
    unit = os.path.join(workdir, f"unit-{next(counter)}.cpp")
    with open(unit, "w") as f:
        f.writelines(f'#include "{p}"\n' for p in files)
    db = unit + ".d"
    os.makedirs(db, exist_ok=True)
    with open(os.path.join(db, "compile_commands.json"), "w") as f:
        json.dump([{"directory": directory, "file": unit,
                    "arguments": list(argv) + ["-ferror-limit=0", "-c", unit]}], f)
    run = subprocess.run(["clang-tidy", "-p", db, "--quiet", *tidy_args, unit],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if len(files) == 1 or "clang-diagnostic-error" not in run.stdout:
        return run.stdout, []
    return run.stdout, sorted({p for p in error_at.findall(run.stdout) if p in files})


def chunks(files):
    return [files[k:k + size] for k in range(0, len(files), size)]


def batches(directory, argv, files):
    unity = [p for p in files if "/Unity/" in p]
    loose = [p for p in files if "/Unity/" not in p]
    return [(directory, argv, [p]) for p in unity] + [(directory, argv, c) for c in chunks(loose)]


work = [w for (d, a), files in sorted(groups.items()) for w in batches(d, a, files)]
total = sum(len(c) for _, _, c in work)
runs = 0
findings = []
with ThreadPoolExecutor(jobs) as pool:
    running = {pool.submit(check, *w): w for w in work}
    while running:
        done, _ = wait(running, return_when=FIRST_COMPLETED)
        for future in done:
            directory, argv, files = running.pop(future)
            output, culprits = future.result()
            runs += 1
            if "clang-diagnostic-error" not in output or len(files) == 1:
                findings.append(output)
                continue
            if not culprits or len(culprits) == len(files):  # no way to split: each file alone
                again = [[p] for p in files]
            else:
                rest = [p for p in files if p not in culprits]
                again = [c for c in chunks(rest) + chunks(culprits) if c]
            for c in again:
                running[pool.submit(check, directory, argv, c)] = (directory, argv, c)

print(f"clang-tidy: {total} files in {runs} runs", file=sys.stderr)
sys.stdout.write("".join(findings))
