#!/usr/bin/env bash
# CI's clang-tidy stage: the checks of .clang-tidy over the programs' own sources
# (velquin/, installer/, uninstaller/, platform/; not the tests). The build tree's
# compile commands give each file its flags (configured here when missing). Most of a
# file's cost is parsing and traversing the headers it includes, so the files of one
# library are checked in batches, one translation unit each (scripts/tidy-batches.py),
# and the standard library headers come from one precompiled header.
#   TIDY_BUILD_DIR  the tree holding compile_commands.json (default build-tidy)
#   TIDY_BATCH      files per batch (default 16)
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${TIDY_BUILD_DIR:-build-tidy}")"
# Without the build's precompiled headers: this tree never builds them.
[ -f "$build/compile_commands.json" ] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null

pch="$build/tidy-std.pch"
header="$build/tidy-std.h"
printf '#include <%s>\n' algorithm array atomic chrono cstdint cstdio cstring filesystem functional map \
  memory mutex optional set span string string_view unordered_map vector >"$header"
clang++ -x c++-header -std=c++20 -fPIC "$header" -o "$pch"

out="$build/tidy-findings.txt"
rm -rf "$build/tidy-units"
# -fPIC and default visibility for all: the precompiled header's options must match.
python3 scripts/tidy-batches.py "$build/compile_commands.json" "$PWD" "$build" "$build/tidy-units" \
  "${TIDY_BATCH:-16}" "$(nproc)" -- --extra-arg=-fPIC --extra-arg=-fvisibility=default \
  --extra-arg=-include-pch --extra-arg="$pch" >"$out"
# Each header's findings once, however many files include it.
if grep -E '(^|: )(warning|error): ' "$out" | sort -u | tee "$build/tidy-summary.txt" | grep -q .; then
  echo "clang-tidy findings ($(wc -l <"$build/tidy-summary.txt")):"
  cat "$build/tidy-summary.txt"
  exit 1
fi
echo "clang-tidy: no findings"
