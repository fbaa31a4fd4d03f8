#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch
# folder and checks what Debian and a desktop need: lintian finds no error or
# warning, the licence, changelog and manual page are where Debian looks, the
# menu entry, its icons and the AppStream metadata share one id, the
# dependencies are declared, and the program starts from the package.
# Usage: check_package.sh BUILD_DIR APP_ID VERSION | --check-tools
set -euo pipefail

# Without its tools the check cannot run at all: say so, and let CTest count it
# as skipped (77) rather than failed. scripts/test.sh installs them. With
# --check-tools it only checks (configuring the build says the same).
missing=()
for tool in dpkg-deb desktop-file-validate lintian appstreamcli man; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "The Debian package check is skipped: it needs ${missing[*]} (Debian: dpkg-dev desktop-file-utils lintian appstream man-db)"
  exit 77
fi
[ "$1" != --check-tools ] || exit 0
build=$1 id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/out/vkcalc_*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root

fail() { echo "FAIL: $*"; exit 1; }

# Debian policy, as Debian's own checker reads it. Infos (hardening hints,
# an unneeded .comment section) are shown but allowed.
echo "$(lintian --version):"
lintian --no-cfg --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
# On a Wayland desktop Qt runs natively only with its Wayland plugin.
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland is not recommended"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] && [ -x "$root/usr/bin/vkcalc" ] || fail "section and program place disagree"

doc=$root/usr/share/doc/vkcalc
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" || fail "copyright is not machine-readable"
[ "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] || fail "changelog does not end at $version"
man_out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/vkcalc.1.gz" 2>&1 >/dev/null) || fail "manual page does not format"
[ -z "$man_out" ] || fail "manual page warnings: $man_out"
zgrep -q "^\.TH VKCALC 1 .* \"vkcalc $version\"" "$root/usr/share/man/man1/vkcalc.1.gz" || fail "manual page is not of $version"
page=$(LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man1/vkcalc.1.gz" 2>/dev/null)
for section in OPTIONS KEYS 'EXIT STATUS'; do
  grep -qx "$section" <<<"$page" || fail "manual page lacks $section"
done

# One id for the menu entry, the icons and the software centre.
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "no ${size} px icon"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
desktop=$root/usr/share/applications/$id.desktop
grep -qx "Icon=$id" "$desktop" || fail "menu entry names another icon"
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "menu entry invalid: $validation"
[ -z "$validation" ] || fail "menu entry hints: $validation"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "AppStream metadata invalid"

# A software centre finds the installed component: the package's metainfo is
# shown in place of the system's, in a private mount namespace with a private
# cache, so the machine's own AppStream data stays untouched.
if unshare -rm true 2>/dev/null; then
  found=$(unshare -rm sh -c 'mount --bind "$1" /usr/share/metainfo && { [ ! -d "$2" ] || mount -t tmpfs none "$2"; } &&
                             appstreamcli get --no-cache "$3"' sh \
          "$root/usr/share/metainfo" /var/cache/swcatalog "$id" 2>&1) || true
  [[ $found == *"Identifier: $id [desktop-application]"* ]] || fail "appstreamcli does not find $id: $found"
else
  echo "skipped: appstreamcli get of the installed component (no mount namespace for this user)"
fi

# Started from the package, the program stays up until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/vkcalc" 2>/dev/null || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended with status $status instead of running"
echo "package checks passed"
