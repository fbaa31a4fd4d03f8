#!/usr/bin/env bash
# Builds and runs every benchmark; the figures in docs/performance.md come from
# here. Then the plan fuzzer runs for a minute (scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build" >&2
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
b="$root/build/bench"
"$b/model_bench"
"$b/history_bench"
"$b/plan_bench"
"$b/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$b/window_bench" --benchmark_filter="notification|undo" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
"$b/window_bench" --benchmark_filter=thumb_sweep
# Start-up and peak memory as ratios to the floor, both measured in this one run.
"$b/startup_bench" --benchmark_counters_tabular=true
"$root/scripts/fuzz.sh" 60
