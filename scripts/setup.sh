#!/usr/bin/env bash
# Installs whatever the calculator needs that this Debian machine lacks, then
# configures and builds it. Does nothing extra when everything is there.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

packages=(
  cmake ninja-build g++ qt6-base-dev libgl-dev   # the build
  libgtest-dev libbenchmark-dev                   # tests and benchmarks
  fonts-liberation                                # Arial-compatible fonts on Linux
  xvfb xauth imagemagick                          # a window and its screenshot without a display
  dpkg-dev desktop-file-utils                     # the Debian package and its check
  dbus-daemon libglib2.0-bin at-spi2-core        # the screen-reader test from outside:
  python3 python3-pyatspi                         # a private bus, AT-SPI and its Python client
  orca speech-dispatcher espeak-ng xdotool        # a real screen reader heard through a file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
cmake --build "$build"
