#!/usr/bin/env bash
# scripts/install-deps.sh on a machine that lacks some of the packages, as a new one
# does: stand-ins for dpkg-query (failing, as the real one does, when any package it is
# asked about is missing), apt-get and sudo record what the script asks for.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Installed: everything but the two packages below.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
missing=" srecord stress-ng "
format=""; names=()
for arg in "$@"; do
  case "$arg" in -W) ;; -f=*) format=${arg#-f=} ;; *) names+=("$arg") ;; esac
done
rc=0
for name in "${names[@]}"; do
  case "$missing" in
    *" $name "*) echo "dpkg-query: no packages found matching $name" >&2; rc=1 ;;
    *) if [ "$format" = '${Status}' ]; then printf 'install ok installed'; else echo "$name install ok installed"; fi ;;
  esac
done
exit $rc
STUB
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.log"\n' "$work" >"$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho de_DE.utf8\n' >"$work/bin/locale"
chmod +x "$work/bin/"*

if ! PATH="$work/bin:$PATH" bash "$script" >"$work/out.log" 2>&1; then
  echo "FAIL: install-deps.sh failed on a machine missing packages:"; cat "$work/out.log"; exit 1
fi
installs=$(grep '^install ' "$work/apt-get.log" || true)
for package in srecord stress-ng; do
  case " $installs " in *" $package "*) ;; *) echo "FAIL: $package was not installed: '$installs'"; exit 1 ;; esac
done
case " $installs " in *" cmake "*) echo "FAIL: an installed package was installed again: '$installs'"; exit 1 ;; esac
grep -q '^update' "$work/apt-get.log" || { echo "FAIL: no apt-get update before the install"; exit 1; }

# Nothing missing: no apt-get at all.
sed -i 's/^missing=.*/missing=" "/' "$work/bin/dpkg-query"
rm -f "$work/apt-get.log"
PATH="$work/bin:$PATH" bash "$script" >"$work/out.log" 2>&1 || { echo "FAIL: with everything installed"; cat "$work/out.log"; exit 1; }
[ ! -e "$work/apt-get.log" ] || { echo "FAIL: apt-get ran with nothing missing"; cat "$work/apt-get.log"; exit 1; }
echo "install-deps.sh: OK"
