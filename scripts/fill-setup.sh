#!/usr/bin/env bash
# Fills a Velquin setup folder: the definition and assets of packaging/velquin/ and the
# built programs under the names the setup uses (Velquin.exe and its controller library
# Fenlo_DLL.dll, which it installs; Brimtal2.exe, the installer that reads Qormset.dat
# beside it; Ambrel.exe, the launcher a user starts). Used by `make setup` and by the
# chain test.
#
#   fill-setup.sh <folder of the built programs> <setup folder>
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <folder of the built programs> <setup folder>" >&2
  exit 2
fi
bin="$1"
setup="$2"
assets="$(cd "$(dirname "$0")/../packaging/velquin" && pwd)"
for program in Velquin Fenlo_DLL.dll Brimtal2 Ambrel; do
  if [ ! -f "$bin/$program" ]; then
    echo "$bin/$program is missing: build it first (make setup builds it)." >&2
    exit 1
  fi
done
mkdir -p "$setup"
cp "$assets"/* "$setup"/
install -m 755 "$bin/Velquin" "$setup/Velquin.exe"
install -m 644 "$bin/Fenlo_DLL.dll" "$setup/Fenlo_DLL.dll"
install -m 755 "$bin/Brimtal2" "$setup/Brimtal2.exe"
install -m 755 "$bin/Ambrel" "$setup/Ambrel.exe"
