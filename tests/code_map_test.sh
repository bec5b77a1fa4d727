#!/usr/bin/env bash
# CONTRIBUTING's code map names every source file under src/ and nothing
# that is not there. An entry is a line "- `room/name.{h,cpp}`: ...", or with
# one file: "- `room/name.h`: ...".
# Usage: code_map_test.sh SOURCE_DIR
set -euo pipefail
top=${1:?usage: code_map_test.sh SOURCE_DIR}
cd "$top"
map=$(sed -n '/^## Code map/,/^## /p' CONTRIBUTING.md | grep -o '^- `[^`]*`' | sed 's/^- `//; s/`$//')
listed=$(for entry in $map; do
  case $entry in
    *.{h,cpp}) echo "src/${entry%.\{h,cpp\}}.h"; echo "src/${entry%.\{h,cpp\}}.cpp" ;;
    *) echo "src/$entry" ;;
  esac
done | sort)
present=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
status=0
missing=$(comm -13 <(echo "$listed") <(echo "$present"))
stale=$(comm -23 <(echo "$listed") <(echo "$present"))
if [ -n "$missing" ]; then
  echo "not in CONTRIBUTING's code map:"; echo "$missing"; status=1
fi
if [ -n "$stale" ]; then
  echo "in CONTRIBUTING's code map but not under src/:"; echo "$stale"; status=1
fi
[ $status -eq 0 ] && echo "code map: $(echo "$present" | wc -l) files"
exit $status
