#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: in the normal build,
# and in a second build with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection (the checks from outside the program run in the first only);
# in between, the Debian package is built twice to the same bytes, and the
# numbers' tests built for Windows run under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# setup.sh installs every tool the tests use, so here a test that skips fails.
run_tests() {
  local build=$1; shift
  ctest --test-dir "$build" --output-on-failure -j2 --output-log "$build/ctest.log" "$@"
  if grep -q '(Skipped)$' "$build/ctest.log"; then
    echo "These tests skipped although their tools were installed:" >&2
    grep '(Skipped)$' "$build/ctest.log" >&2
    return 1
  fi
}

"$root/scripts/setup.sh" "$root/build" -DVKCALC_WERROR=ON
run_tests "$root/build"

# The Debian package built twice, in another path, date, umask, time zone and locale: the same bytes.
"$root/scripts/test_reproducible.sh"

# The experience record and the number-to-text rules, built for Windows and run under Wine.
"$root/scripts/test_windows.sh" "$root/build-windows"

"$root/scripts/setup.sh" "$root/build-sanitize" -DVKCALC_WERROR=ON -DVKCALC_SANITIZE=ON \
  -DVKCALC_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
# The desktops' run of the caption test stays out too: on an X display Qt
# talks D-Bus, and libdbus (and GLib, under the GTK theme) keep allocations
# that LeakSanitizer reports, with or without a theme; tst_caption_fit runs here.
# The web page's tests drive a browser, not this build's native code: they run once, above.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests "$root/build-sanitize" -E 'atspi|orca|_end_to_end|debian_package|caption_fit_desktops|web_page_|web_engine_|web_site_'
