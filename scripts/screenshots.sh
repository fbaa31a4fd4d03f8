#!/usr/bin/env bash
# Takes the screenshots in docs/ with the real program on a virtual X display:
# the light palette, GTK's Adwaita dark palette (qt6-gtk-platformtheme), the
# Adwaita-Dark style (adwaita-qt6), and the light palette at screen scale 2.
# Each shows the Melee slider focused at level 0.21 and Ranged locked.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build}/app/vkcalc

shoot() {  # shoot OUTPUT [VAR=value...]
  local out=$1; shift
  xvfb-run -a -s "-screen 0 1600x1200x24" env "$@" bash -c '
    "$1" & pid=$!
    id=$(xdotool search --sync --name "^Varkmoor: Experience Calculator$" | head -n 1)
    xdotool windowfocus --sync "$id"
    sleep 1
    for _ in $(seq 21); do xdotool key --window "$id" Right; done  # Melee to 0.21
    xdotool key --window "$id" --repeat 13 Tab                       # to the Ranged lock
    xdotool key --window "$id" space                                 # lock it
    xdotool key --window "$id" --repeat 7 Tab                        # back to Melee
    sleep 1
    import -window "$id" "$2"
    kill "$pid"; wait "$pid" || true' _ "$program" "$out"
  echo "$out"
}

shoot "$root/docs/screenshot.png"
shoot "$root/docs/screenshot-dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
shoot "$root/docs/screenshot-adwaita-dark.png" QT_STYLE_OVERRIDE=Adwaita-Dark
shoot "$root/docs/screenshot-2x.png" QT_SCALE_FACTOR=2
