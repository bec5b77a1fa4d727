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
# Listed into a file first: with pipefail, grep -q ending the pipe early
# would fail it through ninja's SIGPIPE.
ninja -C "$tmp/build" -t targets all > "$tmp/targets.txt"
grep -q '^ephemeris:' "$tmp/targets.txt" || { echo "no ephemeris target"; exit 1; }
if grep -q '^console_tests:' "$tmp/targets.txt"; then
  echo "tests configured without GoogleTest"; exit 1
fi
echo "configure ok"
