#!/usr/bin/env bash
# Installs the Debian packages named that this machine lacks, with apt-get,
# through sudo when not root, and never stops to ask: debconf is told there
# is nobody to answer (through env, since sudo drops the caller's
# environment), a changed configuration file keeps the local version, nothing
# is read from the terminal, and a package manager already at work is waited
# for rather than failed on.
# Usage: scripts/install_packages.sh PACKAGE...
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || as_root=(sudo "${as_root[@]}")
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${as_root[@]}" "${apt[@]}" update -qq </dev/null
"${as_root[@]}" "${apt[@]}" install -y -qq --no-install-recommends \
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" </dev/null
