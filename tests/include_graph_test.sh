#!/usr/bin/env bash
# The include graph of src/ reads downwards only, and so do the links of the
# rooms' CMake targets: the programs (ephemeris, cometephemeris, guides,
# mpc2dat, mpcfind) on top, the shared rooms below them, console and astro at
# the base, with only these edges allowed (a room may always include itself):
#   program     -> calculation catalogue terminal cli console astro
#   calculation -> terminal cli console astro
#   observer    -> precise cli console astro
#   catalogue   -> cli console astro
#   precise     -> astro (and ERFA)
#   terminal    -> cli console
#   cli         -> console
#   console, astro -> nothing
# mpc2dat and mpcfind take no terminal and no calculation, and no program
# includes another program's room. Rooms that do not exist yet are allowed.
# Usage: include_graph_test.sh SRC_DIR
set -euo pipefail
src=${1:?usage: include_graph_test.sh SRC_DIR}
src=$(cd "$src" && pwd)

declare -A allowed=(
  [console]=""
  [astro]=""
  [cli]="console"
  [terminal]="cli console"
  [catalogue]="cli console astro"
  [calculation]="terminal cli console astro"
  [precise]="astro"
  [observer]="precise cli console astro"
  [ephemeris]="calculation catalogue terminal cli console astro"
  [cometephemeris]="calculation catalogue terminal cli console astro"
  [guides]="calculation catalogue terminal cli console astro"
  [mpc2dat]="catalogue cli console astro"
  [mpcfind]="observer precise catalogue cli console astro"
  [mpceph]="observer precise catalogue cli console astro"
)

failures=0
fail() {
  echo "include graph: $*" >&2
  failures=$((failures + 1))
}

# Every folder of src/ must be a room the graph knows.
for dir in "$src"/*/; do
  room=$(basename "$dir")
  [[ -v allowed[$room] ]] || fail "src/$room is no room of the graph; add it to $0"
done

check_edge() {  # from to where
  local from=$1 to=$2 where=$3
  [[ $from == "$to" ]] && return
  local edge="$from -> $to"
  [[ " ${allowed[$from]} " == *" $to "* ]] || fail "$where: $edge is not allowed"
}

# The includes: "room/file.h" or <room/file.h> names a room; a relative path
# is resolved from the including file. One grep over the tree gives
# file:line:text for every include.
include_line='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">]'
while IFS= read -r line; do
  [[ $line =~ $include_line ]] || continue
  file=${BASH_REMATCH[1]}
  number=${BASH_REMATCH[2]}
  target=${BASH_REMATCH[3]}
  rel=${file#"$src"/}
  from=${rel%%/*}
  [[ -v allowed[$from] ]] || continue
  if [[ $target == *..* ]]; then
    resolved=$(realpath -m "$(dirname "$file")/$target")
    [[ $resolved == "$src"/* ]] || continue
    to=${resolved#"$src"/}
    to=${to%%/*}
  elif [[ $target == */* ]]; then
    to=${target%%/*}
    [[ -v allowed[$to] ]] || continue  # a system header such as <sys/ioctl.h>
  else
    continue  # a file of the room itself
  fi
  check_edge "$from" "$to" "src/$rel:$number"
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$src" || true)

# The links: each room's CMake libraries, and what the targets of a room
# link by those names.
declare -A owner=()
for list in "$src"/*/CMakeLists.txt; do
  room=$(basename "$(dirname "$list")")
  for lib in $(sed -nE 's/^[[:space:]]*add_library\(([A-Za-z0-9_]+).*/\1/p' "$list"); do
    owner[$lib]=$room
  done
done
for list in "$src"/*/CMakeLists.txt; do
  room=$(basename "$(dirname "$list")")
  [[ -v allowed[$room] ]] || continue
  # target_link_libraries(target [PUBLIC|PRIVATE|INTERFACE] lib...), on one line
  while IFS= read -r line; do
    number=${line%%:*}
    words=$(sed -E 's/^[^:]*:[[:space:]]*target_link_libraries\([^[:space:]]+//; s/\).*//' <<<"$line")
    for lib in $words; do
      [[ -v owner[$lib] ]] || continue
      check_edge "$room" "${owner[$lib]}" "src/$room/CMakeLists.txt:$number (links $lib)"
    done
  done < <(grep -n 'target_link_libraries(' "$list" || true)
done

if ((failures > 0)); then
  echo "include graph: $failures violation(s)" >&2
  exit 1
fi
echo "include graph: downwards only"
