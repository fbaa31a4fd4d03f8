#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch
# folder and checks what a desktop needs: the program starts from the package,
# the menu entry is valid, the icons are there, the dependencies are declared.
# Usage: check_package.sh BUILD_DIR | --check-tools
set -euo pipefail
build=$1

# Without its tools the check cannot run at all: say so, and let CTest count it
# as skipped (77) rather than failed. scripts/test.sh installs them. With
# --check-tools it only checks (configuring the build says the same).
missing=()
for tool in dpkg-deb desktop-file-validate; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if ((${#missing[@]})); then
  echo "The Debian package check is skipped: it needs ${missing[*]} (Debian: dpkg-dev desktop-file-utils)"
  exit 77
fi
[ "$build" != --check-tools ] || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/out/vkcalc_*.deb)
dpkg-deb -x "$deb" "$work/root"

fail() { echo "FAIL: $*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
for size in 16 32 128; do
  [ -s "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/vkcalc.png" ] || fail "no ${size} px icon"
done
desktop="$work/root/usr/share/applications/vkcalc.desktop"
[ -s "$desktop" ] || fail "no menu entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "menu entry invalid"; fi

# Started from the package, the program stays up until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/vkcalc" 2>/dev/null || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended with status $status instead of running"
echo "package checks passed"
