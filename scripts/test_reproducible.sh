#!/usr/bin/env bash
# Builds the Debian packages twice from copies of the source tree with
# dpkg-buildpackage, and the Windows zip and setup program twice with
# scripts/build_windows.sh, and requires byte-identical files. The second build
# differs from the first in everything a builder's machine may differ in:
#   build path   /tmp/…/first/vkcalc            /tmp/…/second/a/longer/path/vkcalc-VERSION
#   date         today                          400 days later (faketime)
#   umask        0022                           0002, and a tree checked out under it
#   time zone    UTC                            Pacific/Kiritimati (UTC+14: another day)
#   locale       C.UTF-8                        de_DE.UTF-8 (compiled privately)
# On a difference, diffoscope shows where it is. The second build is also
# checked with lintian, so a build under umask 0002 is clean too.
# Usage: scripts/test_reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
for tool in dpkg-buildpackage dh faketime localedef diffoscope lintian; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "The reproducible build test needs ${missing[*]} (Debian: dpkg-dev debhelper faketime locales" \
    "diffoscope-minimal lintian; scripts/setup.sh installs them)" >&2
  exit 1
fi

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$(mktemp -d /tmp/vkcalc-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

# What a source package holds: the files under version control, and new ones
# not yet added, without any build folder.
copy_source() {
  mkdir -p "$1"
  git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && xargs -0 cp --parents -t "$1")
}

build() {  # build NAME SOURCE_COPY: runs dpkg-buildpackage there, its log in NAME.log
  local name=$1 tree=$2
  echo "Building the $name package in $tree"
  (cd "$tree" && dpkg-buildpackage -us -uc) >"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log"; echo "FAIL: the $name build failed" >&2; exit 1; }
  # The Windows zip and setup program, from the same copy (Qt from the machine's cache).
  echo "Building the $name Windows program in $tree"
  "$tree/scripts/build_windows.sh" --program "$tree/build-windows" >"$work/$name-windows.log" 2>&1 ||
    { tail -n 30 "$work/$name-windows.log"; echo "FAIL: the $name Windows build failed" >&2; exit 1; }
}

first=$work/first/vkcalc
(
  umask 0022
  copy_source "$first"
  export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
  build first "$first"
)

mkdir "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8"
second=$work/second/a/longer/path/vkcalc-$version
(
  umask 0002
  copy_source "$second"
  chmod -R g+w "$second"  # as a checkout under umask 0002 has it
  env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Pacific/Kiritimati \
    faketime -f +400d bash -c "$(declare -f build); work=$work; build second $second"
)

# The variations were in effect: the builds' own records say so.
for tree in "$first" "$second"; do
  buildinfo=$(dirname "$tree")/vkcalc_${version}_amd64.buildinfo
  echo "$tree: $(grep -E '^ (LC_ALL|TZ)=' "$buildinfo" | tr -d '\n'), built $(sed -n 's/^Build-Date: //p' "$buildinfo")," \
    "folders $(stat -c %a "$tree")"
done

differing=0
# same_in_both FILE SECOND_FOLDER: FILE, from the first build, must equal its
# namesake in the second build's SECOND_FOLDER, byte for byte.
same_in_both() {
  local name second_file
  name=$(basename "$1")
  second_file=$2/$name
  if cmp -s "$1" "$second_file"; then
    echo "identical: $name ($(sha256sum <"$1" | cut -c1-16)…)"
  else
    echo "FAIL: $name differs between the two builds:"
    diffoscope --text - "$1" "$second_file" | head -n 80 || true
    differing=$((differing + 1))
  fi
}
for first_deb in "$(dirname "$first")"/*.deb; do same_in_both "$first_deb" "$(dirname "$second")"; done
[ "$(ls "$(dirname "$first")"/*.deb | wc -l)" -ge 2 ] || { echo "FAIL: the first build made no packages" >&2; exit 1; }

for first_file in "$first"/build-windows/dist/*.zip "$first"/build-windows/dist/*-setup.exe; do
  same_in_both "$first_file" "$second/build-windows/dist"
done
[ -f "$first/build-windows/dist/SHA256SUMS" ] || { echo "FAIL: the first Windows build made no zip" >&2; exit 1; }

tags=$(lintian -I -E --pedantic --tag-display-limit 0 "$(dirname "$second")"/*.changes 2>&1 |
  grep -v 'running with root privileges' || true)
[ -z "$tags" ] || { echo "FAIL: lintian tags on the build made with umask 0002: $tags"; differing=$((differing + 1)); }

[ "$differing" -eq 0 ] || exit 1
echo "The two builds gave byte-identical packages, zips and setup programs; lintian finds nothing in the one made with umask 0002"
