#!/usr/bin/env bash
# Each program's includes run one way. Its folders stand in layers, bottom first; a
# file includes files of its own folder and of lower layers, never of a higher layer
# nor of another folder of its own layer (so no Velquin page includes another: a
# wing's shared folder serves all its pages, and the main window joins them). A
# folder is named by a pattern; the first layer whose pattern matches places it.
# Prints each include that breaks this, and each folder no layer places, and fails
# if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A layers=(
  [velquin]='texts | resources | controller | settings | page | operation/shared setup/shared | operation/* setup/* | app'
  [installer]='common | settings | run | ui | program tools intermediary'
  [uninstaller]='state | definition | texts | removal | run | forms | start | program setacl'
)

# Places the folder of path $2 (relative to program $1): sets level (0 at the bottom)
# and folder (the part of the path the pattern names); fails for a folder no layer has.
place() {
  local dir=${2%/*} pattern
  level=0
  for pattern in ${layers[$1]}; do
    if [ "$pattern" = '|' ]; then
      level=$((level + 1))
    elif [[ $dir == $pattern || $dir == $pattern/* ]]; then
      folder=$dir
      while [ "${folder//[^\/]/}" != "${pattern//[^\/]/}" ]; do folder=${folder%/*}; done
      return 0
    fi
  done
  return 1
}

faults=0
for program in "${!layers[@]}"; do
  while IFS=: read -r file _ include; do
    target=${include#*\"$program/}
    target=${target%\"*}
    if ! place "$program" "${file#$program/}"; then
      echo "$file: its folder has no layer in scripts/check-layout.sh"
      faults=1
      continue
    fi
    from_level=$level from_folder=$folder
    if ! place "$program" "$target"; then
      echo "$file includes $program/$target, whose folder has no layer"
      faults=1
    elif [ "$folder" != "$from_folder" ] && ((level >= from_level)); then
      echo "$file includes $program/$target"
      faults=1
    fi
  done < <(git grep -n "#include \"$program/" -- "$program/*.cpp" "$program/*.h")
done
exit $faults
