#!/usr/bin/env bash
# The shipped samples in data/ are what mpc2dat writes from the real
# catalogue lines in tests/fixtures/catalogues/ (scripts/make-samples).
set -euo pipefail
prog=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash "$source_dir/scripts/make-samples" "$prog" "$tmp/data" 2>/dev/null
# (The list of observatory codes beside them is the Minor Planet Center's.)
diff -r -x ObsCodes.html "$source_dir/data" "$tmp/data" || {
  echo "data/ differs from what scripts/make-samples writes"
  exit 1
}
# Each sample says where it came from and to which equinox its angles refer.
for f in "$source_dir"/data/klein/*.dat "$source_dir"/data/komet/*.dat; do
  grep -q "^# angles: mean ecliptic and equinox of the epoch" "$f" || { echo "no equinox line: $f"; exit 1; }
  grep -q "^# written by mpc2dat" "$f" || { echo "no provenance line: $f"; exit 1; }
done
echo "samples ok"
