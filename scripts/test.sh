#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: in the normal build,
# and in a second build with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection (the checks from outside the program run in the first only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh" "$root/build" -DVKCALC_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j2

"$root/scripts/setup.sh" "$root/build-sanitize" -DVKCALC_WERROR=ON -DVKCALC_SANITIZE=ON \
  -DVKCALC_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j2 -E 'atspi|orca|debian_package'
