#!/usr/bin/env bash
# Installs whatever this Debian machine lacks for the job at hand, then
# configures (with the cmake arguments given, every time, so they always take
# effect) and builds.
# Usage: scripts/setup.sh [--program] [build-dir] [extra cmake arguments...]
#   --program  only what building and running the calculator needs, and only
#              the calculator is built; without it, everything the tests and
#              benchmarks need too, and everything is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
job=tests
if [ "${1:-}" = --program ]; then job=program; shift; fi
build=${1:-$root/build}
shift || true

# Building and running the calculator.
program_packages=(
  cmake ninja-build g++ qt6-base-dev libgl-dev    # the build
  xvfb xauth imagemagick                          # a window and its screenshot without a display
)
# The test suite and the benchmarks, on top of the program's set.
test_packages=(
  "${program_packages[@]}"
  libgtest-dev googletest libbenchmark-dev        # tests and benchmarks
  build-essential dpkg-dev debhelper lintian      # the Debian package, built and checked as Debian does:
  devscripts desktop-file-utils appstream man-db  # hardening-check, its menu entry, metadata, manual page,
  faketime locales diffoscope-minimal             # and built twice to the same bytes
  dbus-daemon libglib2.0-bin at-spi2-core         # the screen-reader test from outside:
  python3 python3-pyatspi                         # a private bus, AT-SPI and its Python client
  orca speech-dispatcher espeak-ng procps         # a real screen reader, speaking to a file
  xdotool openbox                                 # real input under a window manager
  weston qt6-wayland                              # the window on Wayland
  qt6-gtk-platformtheme adwaita-qt6               # dark palettes
  fonts-dejavu-core fonts-noto-core               # desktops' own fonts, for the caption fit test
  wine wine64 g++-mingw-w64-x86-64-posix          # the Windows build (Qt from Debian's source), run under Wine,
  binutils-mingw-w64-x86-64 xclip x11-utils nsis  # its DLLs, its clipboard read back, its installer
  clang-format                                    # the source format check
  clang libclang-rt-dev                           # the fuzzers: libFuzzer and the sanitizers for clang
  libxml2-utils shared-mime-info xdg-utils        # the plan file's MIME type, checked as a desktop
  libfile-mimeinfo-perl                           # finds it: xdg-mime on a plain and on a GNOME desktop
  stress-ng                                       # a busy machine (scripts/test_under_load.sh)
  clang-19 lld-19 binaryen                        # the engine built for WebAssembly (wasm32-wasi),
  libc++-19-dev-wasm32 libc++abi-19-dev-wasm32    # with its C++ library,
  libclang-rt-19-dev-wasm32                       # and compared with the native engine
  nodejs node-typescript                          # under Node; the wrapper's types checked by tsc
  chromium python3-fonttools python3-brotli       # the web page: its tests in Debian's chromium, its WOFF2 typeface,
  zbar-tools                                      # and its QR code read back by a real decoder;
  esbuild                                         # its modules bundled and minified
  firefox-esr webkit2gtk-driver                   # the page in Firefox (WebDriver BiDi) and WebKit (WebDriver)
)
if [ "$job" = program ]; then
  packages=("${program_packages[@]}")
  targets=(--target vkcalc)
else
  packages=("${test_packages[@]}")
  targets=()
fi

"$root/scripts/install_packages.sh" "${packages[@]}"

# The web page's test drivers from npm (web/package-lock.json); no browser of their own.
# Node's own packages may carry npm already (and then conflict with Debian's).
if [ "$job" = tests ] && ! command -v npm >/dev/null; then "$root/scripts/install_packages.sh" npm; fi
if [ "$job" = tests ] && ! cmp -s "$root/web/package-lock.json" "$root/web/node_modules/.installed-lock.json"; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json)
fi

cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" "${targets[@]}"
