#!/bin/sh
# Runs a Windows program under Wine with this shell's QT_* variables in its
# environment. Wine leaves every QT_* variable out when a program is started
# from Linux (so the Linux desktop's Qt settings don't reach Windows Qt
# programs), which would silently run a Windows test on the wrong platform,
# scale or logging. A Windows process passes its whole environment on, so
# Wine's own cmd sets them and starts the program; its output and exit code
# come back.
# (POSIX sh: bash would warn about locales Linux lacks but Wine knows.)
# Usage: wine_with_qt_environment.sh WINE PROGRAM.exe [ARGUMENT...]
set -eu
wine=$1 program=$2
shift 2

# What cmd would read as its own syntax has no place in a test's settings,
# and Wine escapes quotes on the way to cmd, so nothing may need quoting.
plain() {
  case $1 in
    *[\&\|\<\>\^%\"\ ]*) echo "$0: cannot pass through cmd: $1" >&2; exit 2 ;;
  esac
}

line=
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "value=\$$name"
  plain "$value"
  line="${line}set $name=$value&& "  # a space before && would join the value
done

plain "$program"
line="${line}Z:$(printf '%s' "$program" | tr / '\\')"
for argument in "$@"; do
  plain "$argument"
  line="$line $argument"
done

# Wine's desktop process (explorer.exe), started by the program's first
# window, inherits its output and outlives it by up to ten seconds; CTest
# would wait for it. So the output goes to a file, passed on once it exits.
output=$(mktemp "${VKCALC_WORK:-${TMPDIR:-/tmp}}/wine-output.XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
"$wine" cmd /c "$line" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
exit "$status"
