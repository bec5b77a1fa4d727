#!/usr/bin/env bash
# Every file of the build is compiled with the project's flags
# (ephemeris_flags, cmake/flags.cmake): the warnings, and floating point in
# plain IEEE double in source order; and none with a flag that would change
# the arithmetic or tie it to the build machine.
# Usage: flags_test.sh COMPILE_COMMANDS_JSON
set -euo pipefail
commands=${1:?usage: flags_test.sh COMPILE_COMMANDS_JSON}
failures=0
count=0
while IFS= read -r line; do
  count=$((count + 1))
  for flag in -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math; do
    case " $line " in
      *" $flag "*) ;;
      *) echo "flags: without $flag: $line" >&2; failures=$((failures + 1)) ;;
    esac
  done
  for flag in -ffast-math -Ofast -march=native -ffp-contract=fast -funsafe-math-optimizations; do
    case " $line " in
      *" $flag "*) echo "flags: with $flag: $line" >&2; failures=$((failures + 1)) ;;
    esac
  done
done < <(grep '"command":' "$commands")
[ "$count" -gt 0 ] || { echo "flags: no compile commands in $commands" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "flags: $count compile commands, each with the project's flags"
