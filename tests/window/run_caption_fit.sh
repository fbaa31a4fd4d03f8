#!/usr/bin/env bash
# Runs tst_caption_fit on a private X server under the font set, platform
# theme and screen scale of sixteen desktops: a font set of DejaVu only (a
# minimal GNOME) or Noto only (Plasma), with no Liberation font, each under
# Qt's GTK theme and its KDE theme, at scales 1, 1.25, 1.5 and 2. Fonts come
# from a private fontconfig file and the desktop's own font from a private
# settings folder, so the machine's fonts and settings are left alone.
# Usage: run_caption_fit.sh TEST_PROGRAM QT_PLUGIN_DIR | --check-tools QT_PLUGIN_DIR
# Exits 77 (skipped) when a tool or font is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

check_only=false
if [ "$1" = --check-tools ]; then check_only=true; shift; fi
program=${1:-} plugins=${2:-$1}

# The font sets: the folder each comes from, and the family the desktop uses.
declare -A folder=([dejavu]=/usr/share/fonts/truetype/dejavu [noto]=/usr/share/fonts/truetype/noto)
declare -A sans=([dejavu]="DejaVu Sans" [noto]="Noto Sans")

missing=()
command -v Xvfb >/dev/null || missing+=("Xvfb (xvfb)")
[ -e "$plugins/platformthemes/libqgtk3.so" ] || missing+=("Qt's GTK theme (qt6-gtk-platformtheme)")
[ -e "${folder[dejavu]}/DejaVuSans.ttf" ] || missing+=("DejaVu Sans (fonts-dejavu-core)")
[ -e "${folder[noto]}/NotoSans-Regular.ttf" ] || missing+=("Noto Sans (fonts-noto-core)")
if ((${#missing[@]})); then
  echo "The caption fit test under desktops' fonts is skipped: it needs ${missing[*]}"
  exit 77
fi
$check_only && exit 0

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
# shellcheck source=../e2e/private_desktop.sh
source "$here/../e2e/private_desktop.sh"
start_x_server

# Only the set's folder: "Arial" then falls to the desktop's default sans, as
# it does where no Liberation font is installed. The system's rules (aliases,
# preferred families) still apply; hinting as GNOME and Plasma set it.
write_font_config() {
  cat >"$work/$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>${folder[$1]}</dir>
  <cachedir>$work/font-cache-$1</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
EOF
}

# The desktop's own font, where each theme reads it: GTK's settings file
# (GNOME's default size 11) and KDE's kdeglobals (Plasma's default size 10).
write_desktop_settings() {
  local set=$1 config=$work/config-$1
  mkdir -p "$config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=%s 11\n' "${sans[$set]}" >"$config/gtk-3.0/settings.ini"
  printf '[General]\nfont=%s,10,-1,5,50,0,0,0,0,0\n' "${sans[$set]}" >"$config/kdeglobals"
}

failed=()
mkdir -p "$work/home"
for set in dejavu noto; do
  write_font_config "$set"
  write_desktop_settings "$set"
  for theme in gtk3 kde; do
    case $theme in
      gtk3) desktop=(XDG_CURRENT_DESKTOP=GNOME) size=11 ;;
      kde) desktop=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true) size=10 ;;
    esac
    for scale in 1 1.25 1.5 2; do
      name="${sans[$set]}, $theme theme, scale $scale"
      log=$work/run.log
      if env HOME="$work/home" XDG_CONFIG_HOME="$work/config-$set" XDG_DATA_HOME="$work/home/data" \
        FONTCONFIG_FILE="$work/$set.conf" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=$theme "${desktop[@]}" \
        QT_SCALE_FACTOR=$scale VKCALC_EXPECT_SCALE=$scale VKCALC_EXPECT_DESKTOP_FONT="${sans[$set]},$size" \
        "$program" >"$log" 2>&1; then
        echo "passed: $name"
      else
        echo "FAILED: $name"
        grep -E '^(FAIL|QFATAL|   Actual|   Expected|   Loc)' "$log" || tail -n 20 "$log"
        failed+=("$name")
      fi
    done
  done
done

if ((${#failed[@]})); then
  echo "tst_caption_fit failed under ${#failed[@]} of 16 desktops"
  exit 1
fi
echo "Every caption fits under all 16 desktops"
