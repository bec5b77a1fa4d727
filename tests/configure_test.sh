#!/usr/bin/env bash
# Configures the source tree as if GoogleTest were not installed: the
# configuration succeeds with a notice and leaves the tests out.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S "$source_dir" -B "$tmp/build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DEPHEMERIS_BENCHMARKS=OFF > "$tmp/out.txt" 2>&1 || { cat "$tmp/out.txt"; exit 1; }
grep -q "GoogleTest not found: the tests are left out" "$tmp/out.txt" || { cat "$tmp/out.txt"; exit 1; }
ninja -C "$tmp/build" -t targets all | grep -q '^ephemeris:' || { echo "no ephemeris target"; exit 1; }
if ninja -C "$tmp/build" -t targets all | grep -q '^console_tests:'; then
  echo "tests configured without GoogleTest"; exit 1
fi
echo "configure ok"
