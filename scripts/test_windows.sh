#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows (scripts/build_windows.sh) and runs
# the whole Windows test suite under Wine, on a private X display managed by
# openbox: the GoogleTest programs, the window's Qt Test suites on Windows'
# own platform plugin, and the portable zip driven from outside.
# Usage: scripts/test_windows.sh [build-dir]   (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")

"$root/scripts/install_packages.sh" wine wine64 xvfb xauth openbox xdotool xclip x11-utils imagemagick python3
"$root/scripts/build_windows.sh" "$build" -DVKCALC_LINUX_PROGRAM="$root/build/app/vkcalc"

# The test programs find Qt's DLLs and the mingw-w64 runtime on Wine's PATH.
qt=$("$root/scripts/build_qt_windows.sh")
dll_dirs=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
WINEPATH=$(printf 'Z:%s;' "${dll_dirs[@]}" | tr / '\\')
export WINEPATH

# The Linux desktop's own Qt settings (plugin paths, themes, scales) are none
# of the Windows suites' business; each sets the QT_* variables it needs.
while read -r name; do unset "$name"; done < <(compgen -e | grep '^QT_' || true)

# Qt on Windows logs to the debugger unless a console is attached; under Wine
# the output is a pipe, so Qt Test is told to write its report there.
export QT_FORCE_STDERR_LOGGING=1

# One test at a time: the window tests share one display and its focus.
"$root/tests/windows/run_wine_desktop.sh" --prefix "$build/wineprefix" \
  ctest --test-dir "$build" --output-on-failure -j1
