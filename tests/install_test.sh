#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from
# there, with the samples put into the data folder by the installed command
# (no source tree needed); then uninstalls and checks that nothing is left.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for p in ephemeris cometephemeris planetguide cometguide mpc2dat mpcfind mpceph ephemeris-samples; do
  [ -x "$prefix/bin/$p" ] || { echo "not installed: bin/$p"; exit 1; }
  [ -f "$prefix/share/man/man1/$p.1" ] || { echo "not installed: share/man/man1/$p.1"; exit 1; }
done
for s in klein/ceres klein/pallas klein/juno klein/vesta komet/halley komet/encke \
  komet/pons-brooks komet/29p "komet/c2023 a3"; do
  [ -f "$prefix/share/ephemeris/$s.dat" ] || { echo "not installed: $s.dat"; exit 1; }
done
[ -f "$prefix/share/ephemeris/ObsCodes.html" ] || { echo "not installed: ObsCodes.html"; exit 1; }
for p in ephemeris cometephemeris planetguide cometguide mpc2dat mpcfind mpceph; do
  "$prefix/bin/$p" --version | grep -q "^$p 1.0$" || { echo "$p --version"; exit 1; }
done

# The installed command, run from a copy of the prefix alone.
cp -r "$prefix" "$tmp/moved"
mkdir -p "$tmp/home"
(cd "$tmp" && HOME="$tmp/home" "$tmp/moved/bin/ephemeris-samples" >/dev/null)
printf '2020\n6\n1\n10\nj\nvesta\nn\n' | HOME="$tmp/home" "$prefix/bin/ephemeris" > "$tmp/out.txt"
grep -q '^    1  6 2020 ' "$tmp/out.txt" || { echo "no table row for 1 6 2020"; cat "$tmp/out.txt"; exit 1; }
[ "$(grep -c '^ *[0-9]* *[0-9]* 20[0-9][0-9] ' "$tmp/out.txt")" -eq 23 ] || { echo "not 23 rows"; exit 1; }

# The samples are never copied over a file the user already has.
echo "2020 1 1 0.5 3 1 1 1 1 9" > "$tmp/home/daten/klein/ceres.dat"
HOME="$tmp/home" "$prefix/bin/ephemeris-samples" >/dev/null
grep -q '^2020 1 1 0.5' "$tmp/home/daten/klein/ceres.dat" || { echo "user file overwritten"; exit 1; }

# The comet samples are in their folder, and read by the installed program.
[ -f "$tmp/home/daten/komet/halley.dat" ] || { echo "no comet samples in the data folder"; exit 1; }
printf '2061\n7\n1\n10\nj\nhalley\nn\n' | HOME="$tmp/home" "$prefix/bin/cometephemeris" > "$tmp/comet.txt"
grep -q '^    1  7 2061 ' "$tmp/comet.txt" || { echo "no row from the halley sample"; cat "$tmp/comet.txt"; exit 1; }
echo "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5" > "$tmp/home/daten/komet/atlas.dat"
printf '2024\n10\n1\n5\nj\natlas\nn\n' | HOME="$tmp/home" "$prefix/bin/cometephemeris" > "$tmp/comet.txt"
grep -q '^    1 10 2024 ' "$tmp/comet.txt" || { echo "no comet row for 1 10 2024"; cat "$tmp/comet.txt"; exit 1; }

# The installed mpc2dat writes a file that the installed ephemeris reads.
printf '%s\n' "00002    4.13  0.11 K205V 144.97567  310.20237  173.02474   34.83293  0.2299723  0.21334458   2.7738415" \
  | HOME="$tmp/home" "$prefix/bin/mpc2dat" --equinox 2020-06-01 --name "pallas 2020" - 2
printf '2020\n6\n1\n10\nj\npallas 2020\nn\n' | HOME="$tmp/home" "$prefix/bin/ephemeris" > "$tmp/out.txt"
grep -q '^    1  6 2020 ' "$tmp/out.txt" || { echo "no table from mpc2dat's pallas.dat"; cat "$tmp/out.txt"; exit 1; }

# HOME unset: the home directory from the password database, as the programs
# find it (here a stand-in getent that answers for the test's user).
mkdir -p "$tmp/stub" "$tmp/pwhome"
cat > "$tmp/stub/getent" <<STUB
#!/bin/sh
[ "\$1" = passwd ] && [ "\$2" = "$(id -u)" ] && echo "user:x:$(id -u):$(id -g)::$tmp/pwhome:/bin/sh"
STUB
chmod +x "$tmp/stub/getent"
env -u HOME PATH="$tmp/stub:$PATH" "$prefix/bin/ephemeris-samples" >/dev/null
[ -f "$tmp/pwhome/daten/klein/juno.dat" ] || { echo "HOME unset: samples not in the passwd home"; exit 1; }
[ -f "$tmp/pwhome/daten/komet/29p.dat" ] || { echo "HOME unset: comets not in the passwd home"; exit 1; }
env -u HOME PATH="$tmp/stub:$PATH" bash "$source_dir/scripts/install-samples" >/dev/null

# A HOME that points nowhere, or at a file, is an error (status 1) and
# nothing is made: neither the home nor its data folders.
echo "not a folder" > "$tmp/home-file"
for nowhere in "$tmp/nowhere" "$tmp/home-file"; do
  status=0
  HOME="$nowhere" "$prefix/bin/ephemeris-samples" >/dev/null 2>"$tmp/err" || status=$?
  [ "$status" -eq 1 ] || { echo "HOME=$nowhere: status $status, not 1"; exit 1; }
  grep -q "^ephemeris-samples: $nowhere: the home directory does not exist" "$tmp/err" \
    || { echo "HOME=$nowhere: no message"; cat "$tmp/err"; exit 1; }
done
[ ! -e "$tmp/nowhere" ] || { echo "a home was made where HOME pointed nowhere"; exit 1; }
[ "$(cat "$tmp/home-file")" = "not a folder" ] || { echo "the file at HOME was changed"; exit 1; }

for g in planetguide cometguide; do
  out=$(printf 'x' | "$prefix/bin/$g")
  grep -q 'Hauptprogramm eingelesen werden!' <<<"$out" || { echo "$g shows no screen"; exit 1; }
done

# Uninstalling removes every file and the samples' folder.
cmake -DMANIFEST="$build/install_manifest.txt" -P "$source_dir/cmake/uninstall.cmake" >/dev/null
left=$(find "$prefix" -type f)
[ -z "$left" ] || { echo "left after uninstall: $left"; exit 1; }
[ ! -e "$prefix/share/ephemeris" ] || { echo "left after uninstall: share/ephemeris"; find "$prefix/share/ephemeris"; exit 1; }
echo "install ok"
