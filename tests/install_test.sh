#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the three programs from
# there, with the installed sample element files as the data folder.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for p in ephemeris planetguide cometguide; do
  [ -x "$tmp/prefix/bin/$p" ] || { echo "not installed: bin/$p"; exit 1; }
done
for s in ceres pallas juno vesta; do
  [ -f "$tmp/prefix/share/ephemeris/$s.dat" ] || { echo "not installed: $s.dat"; exit 1; }
done

mkdir -p "$tmp/home"
HOME="$tmp/home" bash "$(dirname "$0")/../scripts/install-samples" "$tmp/prefix/share/ephemeris"
printf '2020\n6\n1\n10\nj\nvesta\nn\n' | HOME="$tmp/home" "$tmp/prefix/bin/ephemeris" > "$tmp/out.txt"
grep -q '^    1  6 2020 ' "$tmp/out.txt" || { echo "no table row for 1 6 2020"; cat "$tmp/out.txt"; exit 1; }
[ "$(grep -c '^ *[0-9]* *[0-9]* 20[0-9][0-9] ' "$tmp/out.txt")" -eq 23 ] || { echo "not 23 rows"; exit 1; }

# The samples are never copied over a file the user already has.
echo "2020 1 1 0.5 3 1 1 1 1 9" > "$tmp/home/daten/klein/ceres.dat"
HOME="$tmp/home" bash "$(dirname "$0")/../scripts/install-samples" "$tmp/prefix/share/ephemeris"
grep -q '^2020 1 1 0.5' "$tmp/home/daten/klein/ceres.dat" || { echo "user file overwritten"; exit 1; }

for g in planetguide cometguide; do
  out=$(printf 'x' | "$tmp/prefix/bin/$g")
  grep -q 'Hauptprogramm eingelesen werden!' <<<"$out" || { echo "$g shows no screen"; exit 1; }
done
echo "install ok"
