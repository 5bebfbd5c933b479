#!/usr/bin/env bash
# Velquin's includes run one way: texts and resources at the bottom, then the
# controller, the settings, the pages, and the program on top. A page reaches
# another page only through the main window, so no page folder includes another
# (a wing's shared folder serves all its pages). Prints each include that breaks
# this and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folder that decides a file's place: velquin/<area> or velquin/<wing>/<page>.
place() {
  [[ $1 =~ ^velquin/(operation|setup)/[^/]+ ]] || [[ $1 =~ ^velquin/[^/]+ ]]
  placed=${BASH_REMATCH[0]}
}

# Whether a file in place $1 may include one in place $2.
allowed() {
  local from=$1 to=$2
  [ "$from" = "$to" ] && return 0
  case $from in
  velquin/controller) [[ $to != velquin/settings && $to != velquin/operation* && $to != velquin/setup* && $to != velquin/app ]] ;;
  velquin/settings) [[ $to != velquin/page && $to != velquin/operation* && $to != velquin/setup* && $to != velquin/app ]] ;;
  velquin/operation/* | velquin/setup/*) [[ $to != velquin/app && ! ($to == velquin/operation/* || $to == velquin/setup/*) || $to == */shared ]] ;;
  *) return 0 ;;
  esac
}

faults=0
while IFS=: read -r file _ include; do
  target=${include#*\"}
  target=${target%\"*}
  place "$file"
  from=$placed
  place "$target"
  if ! allowed "$from" "$placed"; then
    echo "$file includes $target"
    faults=1
  fi
done < <(git grep -n '#include "velquin/' -- 'velquin/*.cpp' 'velquin/*.h')
exit $faults
