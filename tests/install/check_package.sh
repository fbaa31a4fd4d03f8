#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of the source tree
# the way Debian builds every package (dpkg-buildpackage), unpacks the .deb
# into a scratch folder and checks what Debian and a desktop need: lintian
# shows no tag at all, even pedantic or informational ones; the program is
# hardened; the licence, changelog and manual page are where Debian looks;
# the menu entry, its icons and the AppStream metadata share one id; the
# dependencies are declared; and the program starts from the package.
# Usage: check_package.sh SOURCE_DIR APP_ID VERSION | --check-tools
set -euo pipefail

# Without its tools the check cannot run at all: say so, and let CTest count it
# as skipped (77) rather than failed. scripts/test.sh installs them. With
# --check-tools it only checks (configuring the build says the same).
missing=()
for tool in dpkg-buildpackage dh lintian hardening-check desktop-file-validate appstreamcli man identify gcc readelf; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "The Debian package check is skipped: it needs ${missing[*]}" \
    "(Debian: dpkg-dev debhelper lintian devscripts desktop-file-utils appstream man-db imagemagick gcc)"
  exit 77
fi
[ "$1" != --check-tools ] || exit 0
source_dir=$1 id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The files under version control (and new ones not yet added), without any
# build folder: what a source package holds.
mkdir "$work/vkcalc"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && xargs -0 cp --parents -t "$work/vkcalc")
(cd "$work/vkcalc" && dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) ||
  { tail -n 30 "$work/build.log"; fail "dpkg-buildpackage failed"; }
deb=$work/vkcalc_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

# Debian policy as Debian's own checker reads it, on the source package and
# the binary ones: not one tag, whatever its severity.
echo "$(lintian --version) on $(cd "$work" && echo ./*.dsc ./*.deb)"
tags=$(lintian -I -E --pedantic --tag-display-limit 0 "$work/vkcalc_${version}_amd64.changes" 2>&1 |
  grep -v 'running with root privileges' || true)
[ -z "$tags" ] || fail "lintian tags: $tags"

# Hardened: every check hardening-check makes passes, but for two that Debian
# 12's toolchain cannot pass, each accepted only while that still holds.
# Stack clash protection leaves a mark only in a function with a frame of a
# page or more, which this program does not have: "unknown" then, and the
# flag must be among those the compiler recorded. Control-flow protection is
# marked on a program only when every object linked has the mark, and
# glibc 2.36's start-up files lack it: a program of one empty function built
# with the same flag shows whether the toolchain can pass at all.
hardening=$(hardening-check "$root/usr/bin/vkcalc") || true  # it fails on any check not passed
echo "$hardening"
dpkg-deb -x "$work/vkcalc-dbgsym_${version}_amd64.deb" "$work/debug"
producer=$(find "$work/debug" -name '*.debug' -exec readelf --debug-dump=info {} + 2>/dev/null | grep -m1 DW_AT_producer || true)
[[ $producer == *-fstack-clash-protection* && $producer == *-fcf-protection* ]] ||
  fail "the debug symbols do not record the compiler's hardening flags: $producer"
printf 'int main(void) { return 0; }\n' >"$work/probe.c"
gcc -O2 -fcf-protection "$work/probe.c" -o "$work/probe"
while IFS=: read -r check result; do
  [ -n "$result" ] || continue
  case $check in
    *"Stack clash protection") [[ $result == " yes"* || $result == " unknown, no -fstack-clash-protection instructions found" ]] ;;
    *"Control flow integrity") [[ $result == " yes"* ]] || { hardening-check "$work/probe" || true; } | grep -q 'Control flow integrity: no' ;;
    *) [[ $result == " yes"* ]] ;;
  esac || fail "hardening-check:$check:$result"
done < <(tail -n +2 <<<"$hardening")

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
# On a Wayland desktop Qt runs natively only with its Wayland plugin.
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland is not recommended"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] && [ -x "$root/usr/bin/vkcalc" ] || fail "section and program place disagree"

doc=$root/usr/share/doc/vkcalc
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" || fail "copyright is not machine-readable"
grep -q '^License: OFL-1.1' "$doc/copyright" || fail "copyright lacks the licence of the carried typeface"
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

# A plan file is known by its type once the package is installed, and its
# menu entry opens it.
"$source_dir/tests/app/check_plan_mime.sh" --root "$root" "$source_dir" "$id" || fail "the plan file's type, from the package"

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
