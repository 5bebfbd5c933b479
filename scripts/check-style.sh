#!/usr/bin/env bash
# CI's style stage: every tracked C++ file is formatted as .clang-format says, and
# each program's includes keep their one direction (scripts/check-layout.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run --Werror
bash scripts/check-layout.sh
