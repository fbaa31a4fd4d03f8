#!/usr/bin/env bash
# Runs a command on a private X display managed by openbox, with Wine ready on
# it: the Windows program's own platform plugin draws through Wine onto that
# display, and the command can drive it with the real pointer and keyboard.
# Without --prefix the Wine prefix is a fresh one in a scratch folder, as on a
# machine that never saw the program; with it, that prefix is kept and reused.
# The command sees DISPLAY, WINEPREFIX and VKCALC_WORK (its scratch folder).
# Usage: run_wine_desktop.sh [--prefix DIR] [--dpi N] COMMAND...
set -euo pipefail
prefix=
dpi=
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$(realpath -m "$2"); shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    *) break ;;
  esac
done

work=$(mktemp -d /tmp/vkcalc-wine.XXXXXX)
pids=()
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../e2e/private_desktop.sh
source "$(dirname "$0")/../e2e/private_desktop.sh"
start_x_server
start_openbox

# Wine's helpers keep any output they inherit open: a wineserver or wineboot
# holding ctest's pipe makes it wait, so they start first, silenced.
export WINEPREFIX=${prefix:-$work/prefix} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64 VKCALC_WORK=$work
# A machine that never saw the program has no path to our build's Qt either:
# what a fresh prefix runs must find every DLL beside it.
[ -n "$prefix" ] || unset WINEPATH
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
"$wine" wineboot -i >/dev/null 2>&1 </dev/null
if [ -n "$dpi" ]; then
  # Windows' display scale: 96 is 100 %, 144 is 150 %.
  # Each Windows program reads it as it starts.
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 </dev/null
fi
export VKCALC_WINE=$wine
"$@"
