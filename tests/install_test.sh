#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from
# there, with the installed sample element files as the data folder.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for p in ephemeris cometephemeris planetguide cometguide mpc2dat; do
  [ -x "$tmp/prefix/bin/$p" ] || { echo "not installed: bin/$p"; exit 1; }
done
[ -f "$tmp/prefix/share/man/man1/mpc2dat.1" ] || { echo "not installed: man1/mpc2dat.1"; exit 1; }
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

[ -f "$tmp/prefix/share/man/man1/cometephemeris.1" ] || { echo "not installed: man1/cometephemeris.1"; exit 1; }
mkdir -p "$tmp/home/daten/komet"
echo "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5" > "$tmp/home/daten/komet/atlas.dat"
printf '2024\n10\n1\n5\nj\natlas\nn\n' | HOME="$tmp/home" "$tmp/prefix/bin/cometephemeris" > "$tmp/comet.txt"
grep -q '^    1 10 2024 ' "$tmp/comet.txt" || { echo "no comet row for 1 10 2024"; cat "$tmp/comet.txt"; exit 1; }

# The installed mpc2dat writes a file that the installed ephemeris reads.
printf '%s\n' "00002    4.13  0.11 K205V 144.97567  310.20237  173.02474   34.83293  0.2299723  0.21370651   2.7738415" \
  | HOME="$tmp/home" "$tmp/prefix/bin/mpc2dat" --equinox 2020-06-01 --name "pallas 2020" - 2
printf '2020\n6\n1\n10\nj\npallas 2020\nn\n' | HOME="$tmp/home" "$tmp/prefix/bin/ephemeris" > "$tmp/out.txt"
grep -q '^    1  6 2020 ' "$tmp/out.txt" || { echo "no table from mpc2dat's pallas.dat"; cat "$tmp/out.txt"; exit 1; }

for g in planetguide cometguide; do
  out=$(printf 'x' | "$tmp/prefix/bin/$g")
  grep -q 'Hauptprogramm eingelesen werden!' <<<"$out" || { echo "$g shows no screen"; exit 1; }
done
echo "install ok"
