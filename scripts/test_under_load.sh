#!/usr/bin/env bash
# Shows that the suite does not need a big or a quiet machine: CI's command,
# .ci/run, on a fresh clone of what is committed here, pinned to two
# processors while stress-ng keeps four workers busy on the same two, several
# times in a row (three by default). Prints each run's time and every test that
# took over a minute; stops at the first failing run. stress-ng is stopped at
# the end whatever happens. Each run's clone and output stay in the work folder
# it prints (the output in run-N.log).
# Usage: scripts/test_under_load.sh [runs]
#   VKCALC_LOAD_CORES   the processors, as taskset takes them (default 0,1)
#   VKCALC_LOAD_WORKERS stress-ng's workers on them (default 4; 0 for none)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
cores=${VKCALC_LOAD_CORES:-0,1}
workers=${VKCALC_LOAD_WORKERS:-4}
"$root/scripts/install_packages.sh" stress-ng git

work=$(mktemp -d "${TMPDIR:-/tmp}/vkcalc-under-load.XXXXXX")
stress=
stop_stress() { [ -z "$stress" ] || { kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true; }; }
trap stop_stress EXIT
trap 'exit 130' INT TERM
if [ "$workers" -gt 0 ]; then
  # stress-ng ends its workers when it is told to end.
  taskset -c "$cores" stress-ng --cpu "$workers" --quiet &
  stress=$!
fi
load=$([ "$workers" -gt 0 ] && echo "stress-ng --cpu $workers beside them" || echo "no load beside them")
echo "runs on processors $cores with $load; work in $work"

times=()
for run in $(seq "$runs"); do
  clone=$work/clone-$run
  log=$work/run-$run.log
  git clone --quiet "$root" "$clone"
  start=$SECONDS
  status=0
  (cd "$clone" && taskset -c "$cores" bash .ci/run) >"$log" 2>&1 || status=$?
  took=$((SECONDS - start))
  times+=("run $run: $((took / 60)) min $((took % 60)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)")
  # ctest's lines: "12/368 Test #42: name .....   Passed   61.23 sec"
  slow=$(awk '/ Test +#[0-9]+: / && $(NF) == "sec" && $(NF - 1) > 60 { print "  " $0 }' "$log")
  [ -z "$slow" ] || times+=("  tests over 60 s:" "$slow")
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "${times[@]}" "run $run failed (status $status); its output is in $log:" >&2
    grep -E '^FAIL|\*\*\*|Failed|failed' "$log" | head -20 >&2 || true
    exit "$status"
  fi
done
printf '%s\n' "${times[@]}" "all $runs runs passed"
