#!/usr/bin/env bash
# Builds a fuzzer with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs it for a bounded time
# from its seed corpus and every kept regression. An input that crashes or
# hangs it is copied into tests/fuzz/regressions/ (the engine's named
# "engine-*"), where the ordinary test suite replays it, and the script fails.
# Usage: scripts/fuzz.sh [seconds] [target] [runs]
#   seconds  how long it runs at most (default 60)
#   target   plan (default): the plan readers, any bytes as text and as a file;
#            engine: the engine, any bytes as a sequence of actions
#   runs     stop after this many inputs too (default: only the time bounds it)
# scripts/setup.sh installs clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
target=${2:-plan}
max_runs=${3:--1}
build=$root/build-fuzz
fuzz=$root/tests/fuzz
case $target in
  plan)
    seeds=$fuzz/corpus new_inputs=$build/corpus prefix=
    options=(-max_len=8192 -dict="$fuzz/plan.dict") ;;
  engine)
    # An action takes one to six bytes: 64 is a sequence of some twenty, short
    # enough for millions of them. Each allocates much and briefly, so freed
    # memory is held back for reuse checks in a smaller quarantine (16 MB, not
    # 256): it halves the time, which went to fresh pages.
    seeds=$fuzz/engine_corpus new_inputs=$build/engine_corpus prefix=engine-
    options=(-max_len=64)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16} ;;
  *) echo "fuzz.sh: no fuzzer \"$target\"; the fuzzers are plan and engine" >&2; exit 2 ;;
esac
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing; run scripts/setup.sh (Debian: clang)" >&2; exit 1; }

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVKCALC_FUZZ=ON -DVKCALC_WERROR=ON \
  -DVKCALC_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target "${target}_fuzz" >&2

# New inputs go to the first folder, in the build; the kept ones are only read.
# Artifacts of an earlier run were kept in regressions/ then.
rm -rf "$build/artifacts"
mkdir -p "$new_inputs" "$build/artifacts"
log=$build/${target}_fuzz.log
status=0
started=$SECONDS
"$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -runs="$max_runs" -timeout=10 -rss_limit_mb=2048 \
  "${options[@]}" -artifact_prefix="$build/artifacts/$prefix" -print_final_stats=1 \
  "$new_inputs" "$seeds" "$fuzz/regressions" >"$log" 2>&1 || status=$?
elapsed=$((SECONDS - started))

shopt -s nullglob
found=("$build"/artifacts/"$prefix"{crash,timeout,oom,leak,slow-unit}-*)
for input in "${found[@]}"; do cp "$input" "$fuzz/regressions/"; done
if [ "$status" -ne 0 ] || ((${#found[@]})); then
  tail -n 40 "$log" >&2
  echo "fuzz.sh: the $target fuzzer failed (status $status); kept in tests/fuzz/regressions/: ${found[*]##*/}" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "$target fuzzer: ${runs:-?} inputs in ${elapsed} s, no fault; corpus $(ls "$new_inputs" | wc -l) inputs"
