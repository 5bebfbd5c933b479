#!/usr/bin/env bash
# CI's clang-tidy stage: the checks of .clang-tidy over the programs' own sources
# (velquin/, installer/, uninstaller/, platform/; not the tests). The build tree's
# compile commands give each file its flags (configured here when missing). The
# standard library headers come from one precompiled header, which more than halves
# each file's parse, the larger part of the cost.
#   TIDY_BUILD_DIR  the tree holding compile_commands.json (default build-tidy)
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${TIDY_BUILD_DIR:-build-tidy}")"
jobs="$(nproc)"
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null

# The files: the programs' sources, and the unity files that compile some of them.
mapfile -t files < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, os, re, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[2] + "/"
ours = re.compile(r"(velquin|installer|uninstaller|platform)/")
for e in entries:
    path = os.path.normpath(os.path.join(e["directory"], e["file"]))
    rel = path[len(root):] if path.startswith(root) else ""
    if ours.match(rel) or ("/Unity/" in path and ours.search(path[len(root):])):
        print(path)
PY
)

pch="$build/tidy-std.pch"
header="$build/tidy-std.h"
printf '#include <%s>\n' algorithm array atomic chrono cstdint cstdio cstring filesystem functional map \
  memory mutex optional set span string string_view unordered_map vector >"$header"
clang++ -x c++-header -std=c++20 -fPIC "$header" -o "$pch"

echo "clang-tidy: ${#files[@]} files, $jobs jobs"
out="$build/tidy-findings.txt"
# -fPIC and default visibility for all: the precompiled header's options must match.
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet \
  --extra-arg=-fPIC --extra-arg=-fvisibility=default --extra-arg=-include-pch --extra-arg="$pch" >"$out" 2>/dev/null || true
# Each header's findings once, however many files include it.
if grep -E '(^|: )(warning|error): ' "$out" | sort -u | tee "$build/tidy-summary.txt" | grep -q .; then
  echo "clang-tidy findings ($(wc -l <"$build/tidy-summary.txt")):"
  cat "$build/tidy-summary.txt"
  exit 1
fi
echo "clang-tidy: no findings"
