#!/usr/bin/env bash
# Runs the calculator on a private X server and session bus with the
# accessibility bus on, then drives it from outside through AT-SPI, as a
# screen reader would. With --openbox a window manager runs too, and the
# script may also drive the real pointer and the window with xdotool.
# Usage: run_atspi.sh [--openbox] PROGRAM [test script] | [--openbox] --check-tools
set -euo pipefail
all_args=("$@")
window_manager=
if [ "${1:-}" = --openbox ]; then window_manager=openbox; shift; fi
program=$1
script=${2:-$(dirname "$0")/atspi_test.py}

# Without its tools the test cannot run at all: say so, and let CTest count it
# as skipped (77) rather than failed. scripts/test.sh installs them. With
# --check-tools it only checks (configuring the build says the same).
missing=()
packages="xvfb dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi"
tools=(Xvfb dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher /usr/bin/python3)
if [ -n "$window_manager" ]; then tools+=(openbox xdotool); packages+=" openbox xdotool"; fi
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then missing+=(pyatspi); fi
if ((${#missing[@]})); then
  echo "The end-to-end tests are skipped: they need ${missing[*]} (Debian: $packages)"
  exit 77
fi
[ "$program" != --check-tools ] || exit 0

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${VKCALC_IN_SESSION:-}" ]; then
  exec env VKCALC_IN_SESSION=1 dbus-run-session -- "$0" "${all_args[@]}"
fi

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

# shellcheck source=private_desktop.sh
source "$(dirname "$0")/private_desktop.sh"
start_x_server

[ -z "$window_manager" ] || start_openbox

start_accessibility_bus
start_program "$program"
export VKCALC_PROGRAM=$program  # a driver may start more of them

# Debian's own Python has pyatspi; another one on the PATH may not.
/usr/bin/python3 "$script" || { cat "$work/program.log" >&2; exit 1; }
