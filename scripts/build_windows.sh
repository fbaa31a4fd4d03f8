#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows, with its Qt Test and GoogleTest
# suites, from the same sources as the Linux build, and leaves the portable
# zip in BUILD/dist/vkcalc-VERSION-windows-x64.zip with its SHA-256 sum.
# Qt for Windows comes from scripts/build_qt_windows.sh: built once per
# machine from Debian's source (about an hour on two cores), then cached.
# Usage: scripts/build_windows.sh [build-dir]   (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")

# What the cross build needs: the -posix mingw-w64 compilers and binutils,
# the host's Qt tools (moc, rcc, uic), dpkg-source for Qt's source package,
# GoogleTest's sources, and Python for packaging.
"$root/scripts/install_packages.sh" cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  qt6-base-dev qt6-base-dev-tools dpkg-dev googletest python3

qt=$("$root/scripts/build_qt_windows.sh")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
# Every time stamp in what is shipped comes from the newest changelog entry.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# Qt's own toolchain file sets the host tools and finds Qt, then hands over to ours.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVKCALC_WERROR=ON -DVKCALC_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=."
cmake --build "$build"

# The plugins the program loads by name rather than by import: the platform,
# the dialogs' native style, and the picture formats of the logo and the icon.
runtime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
name=vkcalc-$version-windows-x64
zip=$(python3 "$root/scripts/windows/package.py" \
  --exe "$build/app/vkcalc.exe" --qt "$qt" "${runtime[@]/#/--runtime=}" \
  --plugin platforms/qwindows --plugin styles/qwindowsvistastyle \
  --plugin imageformats/qgif --plugin imageformats/qico \
  --licence vkcalc.txt="$root/LICENSE" \
  --licence liberation-sans.txt="$root/window/resources/fonts/LICENSE" \
  --licence qt.txt=/usr/share/doc/libqt6core6/copyright \
  --licence LGPL-3.txt=/usr/share/common-licenses/LGPL-3 \
  --licence GPL-3.txt=/usr/share/common-licenses/GPL-3 \
  --licence gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright \
  --licence mingw-w64-runtime.txt=/usr/share/doc/mingw-w64-common/copyright \
  --name "$name" --out "$build/dist")
(cd "$build/dist" && sha256sum "$(basename "$zip")" >"$name.zip.sha256")
echo "$zip"
