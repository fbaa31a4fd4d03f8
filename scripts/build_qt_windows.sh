#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once per machine, from Debian's own source
# package of the very Qt the Linux build uses, with Debian's patches, and
# installs it into a cache outside the tree. Prints the install prefix.
#
# The source comes through apt from the mirror this machine's apt already
# uses: a private sources list (Types: deb-src, the same URIs, suites,
# components and keyring as the machine's own) and private lists, handed to
# apt with -o options, so the machine's apt configuration stays as it was.
# Only Core, Gui, Widgets, Test, the windows platform plugin and the styles
# are built, with the -posix mingw-w64 compilers; moc, rcc and uic are the
# host's (qt6-base-dev-tools). A second run with the same Qt version and the
# same recipe finds the cache and does nothing.
#
# Usage: scripts/build_qt_windows.sh        (prints the prefix on stdout)
# Cache: $VKCALC_QT_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/vkcalc
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64.cmake

# The Qt of the Linux build, so the host tools and the target libraries agree.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# The recipe: this script and the toolchain; a change to either builds anew.
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
cache=${VKCALC_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vkcalc}
prefix=$cache/qt-${qt_version//[^A-Za-z0-9.+-]/_}-windows-x64-$recipe

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "Building Qt $qt_version for Windows into $prefix (about an hour on two cores)" >&2

# The work folder outlives a build that stopped half-way (a session may end
# at any moment): the next run unpacks nothing again and goes on where the
# build stopped.
work=$cache/work-${qt_version//[^A-Za-z0-9.+-]/_}
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/src"

# The machine's own Debian sources, as deb-src: deb822 files first, then the
# one-line form. Every suite stays, so a point release's or a security
# update's version of Qt is found where the binary package came from.
write_deb_src() {
  python3 - "$work/sources.list.d/vkcalc-qt-src.sources" <<'PY'
import glob, re, sys
entries = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path, encoding='utf-8').read()):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith('#') or not line.strip():
                continue
            if line[0] in ' \t' and key:
                fields[key] += '\n' + line
                continue
            key, _, value = line.partition(':')
            fields[key.strip()] = value.strip()
        if 'deb' not in fields.get('Types', '').split() or fields.get('Enabled', 'yes') == 'no':
            continue
        entries.append(fields)
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path, encoding='utf-8').read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)', line)
        if not m:
            continue
        opts = dict(o.split('=', 1) for o in (m.group(1) or '').strip('[] \t').split() if '=' in o)
        fields = {'URIs': m.group(2), 'Suites': m.group(3), 'Components': m.group(4).strip()}
        if 'signed-by' in opts:
            fields['Signed-By'] = opts['signed-by']
        entries.append(fields)
out = []
for f in entries:
    suites = f.get('Suites', '').split()
    if not suites or 'main' not in f.get('Components', '').split():
        continue
    stanza = ['Types: deb-src', 'URIs: ' + f['URIs'], 'Suites: ' + ' '.join(suites), 'Components: main']
    if 'Signed-By' in f:
        stanza.append('Signed-By: ' + f['Signed-By'])
    out.append('\n'.join(stanza))
if not out:
    sys.exit('no Debian source found in the machine\'s apt sources')
open(sys.argv[1], 'w', encoding='utf-8').write('\n\n'.join(out) + '\n')
PY
}
if [ ! -f "$work/src/.unpacked" ]; then
  write_deb_src
  apt_private=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/sources.list.d"
               -o "Dir::State::Lists=$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
  "${apt_private[@]}" update >&2
  (cd "$work/src" && "${apt_private[@]}" source --download-only "qt6-base=$qt_version" >&2)
  dsc=$(ls "$work"/src/qt6-base_*.dsc)
  # apt has checked the files against the archive's signed index; the .dsc's
  # own signature would need the uploaders' keyring, which a machine lacks.
  rm -rf "$work/src/qt6-base"
  dpkg-source --no-check -x "$dsc" "$work/src/qt6-base" >&2
  touch "$work/src/.unpacked"
fi

# What the calculator and its tests load, and nothing else: no network, SQL,
# D-Bus, OpenGL (nor the run-time choice of OpenGL library, which Qt leaves
# on when OpenGL is turned off this way), printing, XML or concurrency
# modules, no examples or tests.
# No tablet input either: Debian's source leaves out the Wintab header, whose
# licence does not allow changes, and the calculator takes no pen input.
# Built for size (-Os), for a smaller download: docs/performance.md holds
# the start-up and memory it gives under Wine.
# Classes the calculator and its tests never reach are left out as well; the
# file dialog, drag and drop, rich text in message boxes, GIF (the logo),
# accessibility and the styles all stay.
unused_features=(
  graphicsview mdiarea toolbox columnview                # views and containers
  calendarwidget datetimeedit dial lcdnumber keysequenceedit commandlinkbutton
  colordialog fontdialog fontcombobox wizard splashscreen   # dialogs and screens
  undocommand syntaxhighlighter movie pdf                # undo stacks, QMovie, QPdfWriter
  textmarkdownreader textmarkdownwriter                  # Markdown in text documents
)
unused_features=("${unused_features[@]/%/=OFF}")
cmake -S "$work/src/qt6-base" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=." \
  -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=." \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=ON \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_dynamicgl=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_tabletevent=OFF -DFEATURE_testlib=ON \
  -DFEATURE_optimize_size=ON "${unused_features[@]/#/-DFEATURE_}" >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" --strip >&2

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
