#!/usr/bin/env bash
# Builds the plan fuzzer with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs it for a bounded time
# from the seed corpus and every kept regression. An input that crashes or
# hangs it is copied into tests/fuzz/regressions/, where the ordinary test
# suite replays it, and the script fails.
# Usage: scripts/fuzz.sh [seconds]   (default 60; scripts/setup.sh installs clang)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build-fuzz
fuzz=$root/tests/fuzz
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing; run scripts/setup.sh (Debian: clang)" >&2; exit 1; }

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVKCALC_FUZZ=ON -DVKCALC_WERROR=ON \
  -DVKCALC_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target plan_fuzz >&2

# New inputs go to the first folder, in the build; the kept ones are only read.
# Artifacts of an earlier run were kept in regressions/ then.
rm -rf "$build/artifacts"
mkdir -p "$build/corpus" "$build/artifacts"
status=0
"$build/tests/fuzz/plan_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=8192 -rss_limit_mb=2048 \
  -dict="$fuzz/plan.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$build/corpus" "$fuzz/corpus" "$fuzz/regressions" >"$build/fuzz.log" 2>&1 || status=$?

shopt -s nullglob
found=("$build"/artifacts/{crash,timeout,oom,leak,slow-unit}-*)
for input in "${found[@]}"; do cp "$input" "$fuzz/regressions/"; done
if [ "$status" -ne 0 ] || ((${#found[@]})); then
  tail -n 40 "$build/fuzz.log" >&2
  echo "fuzz.sh: the plan fuzzer failed (status $status); kept in tests/fuzz/regressions/: ${found[*]##*/}" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log")
echo "plan fuzzer: ${runs:-?} inputs in ${seconds} s, no fault; corpus $(ls "$build/corpus" | wc -l) inputs"
