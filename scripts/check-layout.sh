#!/usr/bin/env bash
# Each program's includes run one way. Its folders stand in layers, bottom first; a
# file includes files of its own folder and of lower layers, never of a higher layer
# nor of another folder of its own layer (so no Velquin page includes another: a
# wing's shared folder serves all its pages, and the main window joins them). A
# folder is named by a pattern, relative to the program ("." its top folder); a
# pattern that starts with another program's name is that program's folder, which
# places what this program may reach of it (the uninstaller builds on the
# installer's layers). Nothing of a program the table does not name may be included:
# Velquin and the installer family know nothing of each other. The first layer whose
# pattern matches places a folder. Prints each include that breaks this, and each
# folder no layer places, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
set -f  # the patterns are matched, never expanded as file names

programs='velquin installer uninstaller launcher'
declare -A layers=(
  [velquin]='texts | resources | controller | settings | page | operation/shared setup/shared | operation/* setup/* | app'
  [installer]='common | settings | run | ui | program tools intermediary'
  [uninstaller]='installer/common | installer/settings | state | definition | texts | installer/run | removal | run
                 | installer/ui | forms | start | program setacl'
  [launcher]='.'
)

# Each program's layers with every pattern made a folder from the top of the source
# tree: "$program/$pattern", the program itself for ".", another program's folder as
# written.
declare -A placed
for program in $programs; do
  for pattern in ${layers[$program]}; do
    owner=${pattern%%/*}
    if [ "$pattern" = . ]; then
      pattern=$program
    elif [ "$pattern" != '|' ] && [[ " $programs " != *" $owner "* ]]; then
      pattern=$program/$pattern
    fi
    placed[$program]+="$pattern "
  done
done

# Places the folder of path $2 (from the top of the source tree) in program $1's
# layers: sets level (0 at the bottom) and folder (the part of the path the pattern
# names); fails for a folder no layer has.
place() {
  local dir=${2%/*} pattern
  level=0
  for pattern in ${placed[$1]}; do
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
for program in $programs; do
  while IFS=: read -r file _ include; do
    target=${include#*\"}
    target=${target%\"*}
    if ! place "$program" "$file"; then
      echo "$file: its folder has no layer in scripts/check-layout.sh"
      faults=1
      continue
    fi
    from_level=$level from_folder=$folder
    if ! place "$program" "$target"; then
      echo "$file includes $target, whose folder has no layer of $program"
      faults=1
    elif [ "$folder" != "$from_folder" ] && ((level >= from_level)); then
      echo "$file includes $target"
      faults=1
    fi
  done < <(git grep -nE "#include \"(${programs// /|})/" -- "$program/*.cpp" "$program/*.h")
done
exit $faults
