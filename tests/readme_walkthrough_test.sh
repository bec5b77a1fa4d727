#!/usr/bin/env bash
# The README's walk-through, run as a new user runs it: its commands in
# order, as written, in a copy of the tracked files of the source tree (what
# a fresh clone holds) with a fresh, empty home folder.
#   readme_walkthrough_test.sh SOURCE BUILD "PROGRAM..."
# PROGRAM...: the executables that CMake defines under src/.
#
# The commands are the indented blocks of the sections "Getting elements" and
# "What can I see tonight?" that begin with `scripts/run`, `build/src/` or
# `printf`, one command a line (a line ending in `\` goes on); each must end
# with status 0, or 255 where its line says to end it with Ctrl-C (it gets a
# Ctrl-C typed). What the last command of a block prints is compared with
# the lines after a blank line in its block, or else with the first other
# indented block after it; the first table is the one "What a run looks
# like" shows.
#
# Stand-ins, said here as the README cannot say them:
# - MPCORB.DAT.gz and CometEls.txt, which the README has the user download,
#   are made from the real catalogue lines in tests/fixtures/catalogues/ (the
#   minor planets with the real line of (433) Eros of the MPC's edition of
#   2025 November 21 added, tests/fixtures/readme/MPCORB-eros.DAT): the test
#   runs offline.
# - `cmake` in scripts/run is a stand-in that takes the suite's own build
#   for the copy's build folder and records the targets it is asked to
#   build, so that nothing is configured or compiled again; the targets
#   must be every program CMake defines, and those of its install(TARGETS)
#   rule.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
read -r -a programs <<<"$3"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The copy: the files git knows of (tracked, or new and not ignored), else
# the tree without build folders.
copy="$tmp/clone"
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (
    cd "$source_dir"
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
      tar --null -T - -cf -
  ) | (cd "$copy" && tar -xf -)
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | (cd "$copy" && tar -xf -)
fi
[ -f "$copy/README.md" ] && [ -x "$copy/scripts/run" ] || fail "the copy has no README.md or scripts/run"

# The downloads, from the shipped real lines.
catalogues="$source_dir/tests/fixtures/catalogues"
cat "$catalogues/MPCORB-sample.DAT" "$source_dir/tests/fixtures/readme/MPCORB-eros.DAT" |
  gzip -n >"$copy/MPCORB.DAT.gz"
cp "$catalogues/CometEls-sample.txt" "$copy/CometEls.txt"

# The stand-in cmake, and an apt-get that installs nothing.
stub="$tmp/stub"
mkdir -p "$stub"
cat >"$stub/cmake" <<STUB
#!/usr/bin/env bash
# Configuring: the suite's build is the build folder. Building: the targets
# are written down; the suite's build has them.
if [ "\$1" = --build ]; then
  shift 2
  while [ \$# -gt 0 ]; do
    if [ "\$1" = --target ]; then
      shift
      while [ \$# -gt 0 ] && [ "\${1#-}" = "\$1" ]; do echo "\$1" >>"$tmp/targets"; shift; done
    else
      shift
    fi
  done
  exit 0
fi
[ -e build ] || ln -s "$build_dir" build
STUB
printf '#!/bin/sh\necho "apt-get: not in this test" >&2\nexit 1\n' >"$stub/apt-get"
chmod +x "$stub/cmake" "$stub/apt-get"
export PATH="$stub:$PATH"
# scripts/setup installs missing packages: where it would, the walk-through
# cannot run here.
if ! (cd "$copy" && scripts/setup) >/dev/null 2>&1; then
  echo "SKIP: scripts/setup would install packages on this machine"
  exit 77
fi

home="$tmp/home"
mkdir -p "$home"
export HOME="$home"
unset TERM

# The blocks: cmd.N holds the lines of command block N, out.N what follows it.
blocks="$tmp/blocks"
mkdir -p "$blocks"
awk -v dir="$blocks" '
  function finish() {
    if (n == 0) return
    if (text[1] ~ /^(scripts\/run|build\/src\/|printf )/) {
      # A blank line in a command block: its output follows.
      ++commands
      file = dir "/cmd." commands
      printf "" > file
      for (i = 1; i <= n && text[i] != ""; ++i) print text[i] > file
      close(file)
      waiting = commands
      if (i < n) {
        file = dir "/out." commands
        printf "" > file
        for (++i; i <= n; ++i) print text[i] > file
        close(file)
        waiting = 0
      }
    } else if (waiting) {
      file = dir "/out." waiting
      printf "" > file
      for (i = 1; i <= n; ++i) print text[i] > file
      close(file)
      waiting = 0
    }
    n = 0
    blank = 0
  }
  /^```/ { finish(); fenced = !fenced; next }
  fenced { next }
  /^## / { finish(); walk = ($0 == "## Getting elements" || $0 == "## What can I see tonight?"); waiting = 0; next }
  !walk { next }
  /^    / { if (n > 0 && blank) text[++n] = ""; blank = 0; text[++n] = substr($0, 5); next }
  /^[ \t]*$/ { if (n > 0) blank = 1; next }
  { finish() }
  END { finish() }
' "$copy/README.md"
count=$(find "$blocks" -name 'cmd.*' | wc -l)
[ "$count" -ge 5 ] || fail "only $count command blocks found in the README's walk-through"
head -n 1 "$blocks/cmd.1" | grep -q '^scripts/run' || fail "the walk-through does not begin with scripts/run"

ctrl_c="$tmp/ctrl-c"
printf '\003' >"$ctrl_c"
ran=0
for k in $(seq 1 "$count"); do
  # One command a line, continued lines joined.
  command=""
  while IFS= read -r line || [ -n "$line" ]; do
    command+="$line"
    if [ "${line%\\}" != "$line" ]; then
      command+=$'\n'
      continue
    fi
    ran=$((ran + 1))
    expected=0
    case $command in *Ctrl-C*) expected=255 ;; esac
    status=0
    (cd "$copy" && bash -c "$command" <"$ctrl_c" >"$tmp/stdout" 2>"$tmp/stderr") || status=$?
    if [ "$status" -ne "$expected" ]; then
      echo "--- standard output:"
      cat "$tmp/stdout"
      echo "--- standard error:"
      cat "$tmp/stderr"
      fail "status $status, not $expected: $command"
    fi
    if grep -q "Runtime error" "$tmp/stdout"; then
      cat "$tmp/stdout"
      fail "a run-time error: $command"
    fi
    command=""
  done <"$blocks/cmd.$k"
  cp "$tmp/stdout" "$tmp/stdout.$k"
  if [ -f "$blocks/out.$k" ]; then
    diff -u "$blocks/out.$k" "$tmp/stdout" ||
      fail "the README shows other output for: $(tail -n 1 "$blocks/cmd.$k")"
  fi
done

# The first table is the one "What a run looks like" shows: its rows are
# those of the transcript.
awk '/^The table for Ceres from the sample file/ { found = 1 }
     found && /^```/ { if (inside) exit; inside = 1; next }
     inside && /^ +[0-9]+ +[0-9]+ +[0-9]+ / { print }' "$copy/README.md" >"$tmp/table"
[ "$(wc -l <"$tmp/table")" -eq 23 ] || fail "no table of 23 rows in \"What a run looks like\""
while IFS= read -r row; do
  grep -qxF -- "$row" "$tmp/stdout.1" || fail "the first table has no row: $row"
done <"$tmp/table"

# scripts/run built every program: those CMake defines under src/, and those
# it installs.
[ -f "$tmp/targets" ] || fail "scripts/run asked to build nothing"
built=$(sort -u "$tmp/targets" | tr '\n' ' ')
defined=$(printf '%s\n' "${programs[@]}" | sort -u | tr '\n' ' ')
rule=$(sed -n 's/^install(TARGETS \(.*\) RUNTIME DESTINATION.*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$rule" ] || fail "no install(TARGETS ... RUNTIME DESTINATION ...) rule in CMakeLists.txt"
installed=$(printf '%s\n' $rule | sort -u | tr '\n' ' ')
[ "$built" = "$defined" ] || fail "scripts/run builds: $built; CMake defines: $defined"
[ "$installed" = "$defined" ] || fail "installed: $installed; CMake defines: $defined"

# Every sample is in place, and the walk-through's files are there.
for f in klein/ceres klein/pallas klein/juno klein/vesta klein/eros komet/halley komet/atlas; do
  [ -f "$home/daten/$f.dat" ] || fail "no ~/daten/$f.dat after the walk-through"
done
echo "walk-through ok: $ran commands of $count blocks"
