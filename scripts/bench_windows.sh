#!/usr/bin/env bash
# The Windows figures in docs/performance.md: start-up and peak memory under
# Wine as ratios to a bare Qt window under Wine in the same run, and the
# portable zip's size. Builds first (scripts/build_windows.sh).
# Usage: scripts/bench_windows.sh [build-dir] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
"$root/scripts/build_windows.sh" "$build" >&2
"$root/tests/windows/run_wine_desktop.sh" /usr/bin/python3 "$root/bench/startup_under_wine.py" \
  "$(ls "$build"/dist/vkcalc-*-windows-x64.zip)" "$build/startup_probe.exe" "${2:-10}"
