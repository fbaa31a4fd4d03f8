#!/usr/bin/env bash
# Builds the Debian package in a clean Debian 12 chroot, as Debian's build
# daemons do: pbuilder makes the chroot with debootstrap from the mirror apt
# uses on this machine, installs only build-essential and debian/control's
# Build-Depends, and builds the source package; a build that lacks a
# dependency fails here. Then the package's autopkgtest runs in the same
# chroot against the .deb just built (scripts/pbuilder-hooks).
# Needs root (through sudo otherwise) and the pbuilder and debootstrap
# packages; about 20 minutes the first time, when the chroot is made (kept in
# RESULT_DIR as a 180 MB tarball). CI does not run it.
# Usage: scripts/build_in_chroot.sh [RESULT_DIR]   (default: build-chroot/)
#   The chroot's tarball is kept there and reused; delete it for a fresh one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
result=$(mkdir -p "${1:-$root/build-chroot}" && cd "${1:-$root/build-chroot}" && pwd)
sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo

for tool in pbuilder debootstrap dpkg-source; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing (Debian: pbuilder debootstrap dpkg-dev)" >&2; exit 1; }
done

# The mirror apt uses here, from a deb822 sources file or a one-line one.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list)
echo "Mirror: $mirror"

# The source package, from the files under version control.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/vkcalc"
git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && xargs -0 cp --parents -t "$work/vkcalc")
(cd "$work" && dpkg-source -b vkcalc >/dev/null)
dsc=$(ls "$work"/vkcalc_*.dsc)
echo "Source package: $(basename "$dsc")"

base=$result/bookworm-base.tgz
if [ ! -f "$base" ]; then
  echo "Making the chroot with debootstrap (minutes)..."
  $sudo pbuilder create --basetgz "$base" --distribution bookworm --mirror "$mirror" \
    --debootstrapopts --variant=buildd >"$result/create.log" 2>&1 ||
    { tail -n 30 "$result/create.log"; echo "FAIL: the chroot could not be made" >&2; exit 1; }
fi

echo "Building in the chroot, then the autopkgtest..."
status=0
$sudo pbuilder build --basetgz "$base" --buildresult "$result" --hookdir "$root/scripts/pbuilder-hooks" \
  "$dsc" >"$result/build.log" 2>&1 || status=$?
grep -E '^(window +|dpkg-deb: building)' "$result/build.log" || true
if [ "$status" -ne 0 ]; then
  tail -n 40 "$result/build.log"
  echo "FAIL: the build or its autopkgtest failed in the clean chroot (log: $result/build.log)" >&2
  exit 1
fi
echo "Built in a clean chroot, autopkgtest passed: $(cd "$result" && ls ./*.deb | tr '\n' ' ')(log: $result/build.log)"
