#!/usr/bin/env bash
# Takes the Windows screenshots in docs/: the program from the portable zip
# under Wine at 100 % and at 150 % (Windows' LogPixels 96 and 144), in the
# same scene as scripts/screenshots.sh: Melee at 0.21 and focused, Ranged locked.
# Usage: scripts/screenshots_windows.sh [windows-build-dir]   (after scripts/build_windows.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
zip=$(ls "$build"/dist/vkcalc-*-windows-x64.zip)

shoot() {  # shoot OUTPUT DPI
  "$root/tests/windows/run_wine_desktop.sh" --dpi "$2" bash -c '
    set -euo pipefail
    cd "$VKCALC_WORK" && python3 -m zipfile -e "$1" . && exe=$(ls -d "$VKCALC_WORK"/vkcalc-*/vkcalc.exe)
    LC_ALL=C.UTF-8 "$VKCALC_WINE" "$exe" 2>/dev/null & pid=$!
    id=$(xdotool search --sync --onlyvisible --name "^Varkmoor: Experience Calculator$" | head -n 1)
    xdotool windowactivate --sync "$id"
    xdotool key --delay 40 $(printf "Right %.0s" $(seq 21))   # Melee to 0.21
    xdotool key --delay 40 $(printf "Tab %.0s" $(seq 13)) space  # lock Ranged
    xdotool key --delay 40 $(printf "Tab %.0s" $(seq 7))       # back to Melee
    sleep 1  # let the last frame reach the screen before it is taken
    import -window "$id" "$2"
    kill "$pid"; wait "$pid" || true' _ "$zip" "$1"
  echo "$1"
}

shoot "$root/docs/screenshot-windows.png" 96
shoot "$root/docs/screenshot-windows-150.png" 144
