#!/usr/bin/env bash
# Cross-builds the experience record, the number-to-text rules and their tests
# for 64-bit Windows with mingw-w64, and runs those tests under Wine, so the
# exact numbers are checked on a Windows build too.
# Usage: scripts/test_windows.sh [build-dir]   (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")  # Wine wants an absolute prefix

cmake -S "$root/tests/windows" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DVKCALC_WERROR=ON
cmake --build "$build"

# A private Wine prefix under the build folder, made once (about 700 MB).
# Wine's helper processes inherit open output: a wineserver or wineboot that
# keeps ctest's pipe makes every test wait, so they start first, silenced.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=$(command -v wineserver)
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
"$wine" wineboot -i >/dev/null 2>&1 </dev/null

ctest --test-dir "$build" --output-on-failure -j2
