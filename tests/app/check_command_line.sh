#!/usr/bin/env bash
# Runs the real program from a shell as a user would: help and version on a
# machine without a display, a wrong option, two plan files, no display at
# all, a display that does not answer, and Qt's own options. Usage: check_command_line.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_STATUS ENV... -- ARGS...: runs the program with a clean
# display environment, keeps its output in $work/NAME.out and .err. A run
# expected to end gets all the time a busy machine may need; one expected to
# stay up (status 124) is stopped after 5 s, which no load can turn into a
# failure.
run() {
  local name=$1 expected=$2; shift 2
  local env=(); while [ "$1" != -- ]; do env+=("$1"); shift; done; shift
  local status=0 limit=120
  [ "$expected" -ne 124 ] || limit=5
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" timeout "$limit" "$program" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" || status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit status $status, expected $expected ($(head -c 300 "$work/$name.err"))"
}
lines() { wc -l <"$work/$1"; }

# Help and version need no display, print to standard output, and exit 0.
for asked in --help -h; do
  run "help$asked" 0 -- "$asked"
  [ "$(head -n1 "$work/help$asked.out")" = "Usage: vkcalc [options] [file]" ] || fail "$asked: no usage on standard output"
  [ ! -s "$work/help$asked.err" ] || fail "$asked: wrote to standard error"
done
for asked in --version -v; do
  run "version$asked" 0 -- "$asked"
  grep -Eqx 'vkcalc \(VK Calculator\) [0-9]+\.[0-9]+\.[0-9]+' "$work/version$asked.out" || fail "$asked: $(cat "$work/version$asked.out")"
done

# A wrong option: one line saying so, then the usage, on standard error; status 2.
run unknown 2 DISPLAY=:0 -- --frobnicate
[ "$(head -n1 "$work/unknown.err")" = "vkcalc: Unknown option 'frobnicate'." ] || fail "unknown option: $(head -n1 "$work/unknown.err")"
[ "$(sed -n 2p "$work/unknown.err")" = "Usage: vkcalc [options] [file]" ] || fail "unknown option: no usage after the error line"
[ ! -s "$work/unknown.out" ] || fail "unknown option: wrote to standard output"

# One plan file at most: a second is a usage error.
run two_files 2 DISPLAY=:0 -- a.vkplan b.vkplan
[ "$(head -n1 "$work/two_files.err")" = "vkcalc: Unexpected argument 'b.vkplan'; the program opens one plan file at most." ] ||
  fail "two files: $(head -n1 "$work/two_files.err")"

# No display: one clear line and status 1 instead of Qt's abort (status 134).
run no_display 1 -- 
[ "$(lines no_display.err)" -eq 1 ] && grep -q 'cannot open a window: no display' "$work/no_display.err" ||
  fail "no display: $(cat "$work/no_display.err")"

# A display that does not answer, and a platform that cannot start: Qt gives
# up inside QApplication; still one line and status 1.
free=$(for n in $(seq 900 999); do [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; break; }; done)
run dead_display 1 DISPLAY=":$free" -- 
[ "$(lines dead_display.err)" -eq 1 ] && grep -q 'Qt could not connect to a display' "$work/dead_display.err" ||
  fail "dead display: $(cat "$work/dead_display.err")"
run no_such_platform 1 -- -platform nosuchplatform
[ "$(lines no_such_platform.err)" -eq 1 ] || fail "unknown platform: $(cat "$work/no_such_platform.err")"

# Qt's own options keep working: with -platform offscreen and no display the
# window opens and stays up until it is stopped (status 124).
run qt_options 124 -- -platform offscreen -style fusion -reverse -qwindowtitle "A title"
run no_arguments 124 QT_QPA_PLATFORM=offscreen -- 
run plan_file 124 QT_QPA_PLATFORM=offscreen -- "$work/my build.vkplan"

[ "$failures" -eq 0 ] && echo "command line checks passed"
exit $((failures > 0))
