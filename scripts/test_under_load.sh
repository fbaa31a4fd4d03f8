#!/usr/bin/env bash
# Shows that the suite does not need a quiet machine: runs the whole test
# command, scripts/test.sh, several times in a row (three by default) while
# stress-ng keeps four workers busy on the processors beside it, and prints
# each run's time. It stops at the first failing run; stress-ng is stopped at
# the end whatever happens. Each run's output is kept in build/under-load-N.log.
# Usage: scripts/test_under_load.sh [runs]   (VKCALC_LOAD_WORKERS changes the 4)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
workers=${VKCALC_LOAD_WORKERS:-4}
"$root/scripts/install_packages.sh" stress-ng

# stress-ng ends its workers when it is told to end.
stress-ng --cpu "$workers" --quiet &
stress=$!
stop_stress() { kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true; }
trap stop_stress EXIT
trap 'exit 130' INT TERM
echo "stress-ng --cpu $workers is running beside the tests ($(nproc) processors)"

mkdir -p "$root/build"
times=()
for run in $(seq "$runs"); do
  log=$root/build/under-load-$run.log
  start=$SECONDS
  status=0
  "$root/scripts/test.sh" 2>&1 | tee "$log" || status=$?
  took=$((SECONDS - start))
  times+=("run $run: $((took / 60)) min $((took % 60)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)")
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "${times[@]}" "run $run failed (status $status); its output is in $log" >&2
    exit "$status"
  fi
done
printf '%s\n' "${times[@]}" "all $runs runs passed under load"
