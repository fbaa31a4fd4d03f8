#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows, with its Qt Test and GoogleTest
# suites, from the same sources as the Linux build, and leaves in BUILD/dist
# the portable zip vkcalc-VERSION-windows-x64.zip, the per-user setup program
# vkcalc-VERSION-windows-x64-setup.exe and their SHA-256 sums (SHA256SUMS).
# Qt for Windows comes from scripts/build_qt_windows.sh: built once per
# machine from Debian's source (about an hour on two cores), then cached.
# Usage: scripts/build_windows.sh [--program] [build-dir [cmake arguments...]]   (default: build-windows)
#   --program  the program, its zip and its setup program only, no tests
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=()
if [ "${1:-}" = --program ]; then targets=(--target vkcalc); set -- "${@:2}" ; fi
build=$(realpath -m "${1:-$root/build-windows}")
shift || true

# What the cross build needs: the -posix mingw-w64 compilers and binutils,
# the host's Qt tools (moc, rcc, uic), dpkg-source for Qt's source package,
# GoogleTest's sources, Python for the zip, and NSIS for the setup program.
"$root/scripts/install_packages.sh" cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  qt6-base-dev qt6-base-dev-tools dpkg-dev googletest python3 nsis

qt=$("$root/scripts/build_qt_windows.sh")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
# Every time stamp in what is shipped comes from the newest changelog entry.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# Qt's own toolchain file sets the host tools and finds Qt, then hands over to ours.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVKCALC_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=." "$@"
cmake --build "$build" "${targets[@]}"

# Qt puts a Windows build's programs together at the top of the build folder.
# The plugins the program loads by name rather than by import: the platform,
# the dialogs' native style, and the picture formats of the logo and the icon.
runtime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
name=vkcalc-$version-windows-x64
dist=$build/dist
folder=$(python3 "$root/scripts/windows/package.py" \
  --exe "$build/vkcalc.exe" --qt "$qt" "${runtime[@]/#/--runtime=}" \
  --plugin platforms/qwindows --plugin styles/qwindowsvistastyle \
  --plugin imageformats/qgif --plugin imageformats/qico \
  --licence vkcalc.txt="$root/LICENSE" \
  --licence liberation-sans.txt="$root/window/resources/fonts/LICENSE" \
  --licence qt.txt=/usr/share/doc/libqt6core6/copyright \
  --licence LGPL-3.txt=/usr/share/common-licenses/LGPL-3 \
  --licence GPL-3.txt=/usr/share/common-licenses/GPL-3 \
  --licence gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright \
  --licence mingw-w64-runtime.txt=/usr/share/doc/mingw-w64-common/copyright \
  --name "$name" --out "$dist" --nsis-files "$build/installer-files.nsh")

# The setup program, from the very same folder.
makensis -V2 -DVERSION="$version" -DDIST="$folder" -DICONS="$root/window/resources" \
  -DSIZE_KB="$(du -sk --apparent-size "$folder" | cut -f1)" -DFILES="$build/installer-files.nsh" \
  -DOUTFILE="$dist/$name-setup.exe" "$root/app/windows/installer.nsi" >&2

# Sums to check a download against (README: "Windows").
(cd "$dist" && sha256sum "$name.zip" "$name-setup.exe" >SHA256SUMS)
echo "$dist/$name.zip"
echo "$dist/$name-setup.exe"
