#!/usr/bin/env bash
# Runs the calculator with a real screen reader listening: on a private X
# server, session bus and accessibility bus, Orca speaks through
# speech-dispatcher, whose only voice appends each utterance to a file (no
# sound card needed). The driver script then presses keys with xdotool and
# reads what a listener would have heard. With --page, the program is the
# built web page instead: served on 127.0.0.1 and opened in chromium, with
# its accessibility tree on for assistive technology, under a window manager.
# Usage: run_orca.sh [--page] PROGRAM|SITE_DIR DRIVER_SCRIPT (VKCALC_KEEP_WORK=1 keeps the logs)
set -euo pipefail
all_args=("$@")
page=
if [ "${1:-}" = --page ]; then page=1; shift; fi
program=$1
script=$2

tools=(orca speech-dispatcher xdotool Xvfb)
[ -z "$page" ] || tools+=("${VKCALC_CHROMIUM:-chromium}" "${VKCALC_NODE:-node}" xclip openbox)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${VKCALC_IN_SESSION:-}" ]; then
  exec env VKCALC_IN_SESSION=1 dbus-run-session -- "$0" "${all_args[@]}"
fi

work=$(mktemp -d)
pids=()
stop() {  # SIGTERM lets Orca flush its log; a process that lingers is killed
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}
cleanup() {
  for ((k = ${#pids[@]} - 1; k >= 0; k--)); do stop "${pids[k]}"; done
  [ -n "${VKCALC_KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: Orca's and speech-dispatcher's settings never touch the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANG=${LC_ALL:-C.UTF-8} LANGUAGE=en

spoken=$work/spoken.txt
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogDir "$work"
DefaultModule "to-file"
AddModule "to-file" "sd_generic" "to-file.conf"
DefaultLanguage "en"
# No sound card: the module writes a file, and ALSA's null device takes the rest.
AudioOutputMethod "alsa"
AudioALSADevice "null"
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
EOF
# Each utterance on a line of its own, as the synthesiser would have had it.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/to-file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> '$spoken'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
EOF

# shellcheck source=private_desktop.sh
source "$(dirname "$0")/private_desktop.sh"
start_x_server
# The browser's window under a window manager, as on a desktop.
[ -z "$page" ] || start_openbox
start_accessibility_bus

speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" 2>"$work/speechd.err" &
pids+=($!)
wait_until 60 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  { echo "speech-dispatcher did not start in 60 s" >&2; cat "$work/speechd.err" >&2; exit 1; }

# Orca's own echo of every key is not what is under test, and on a busy machine
# a hundred echoes of Page Down hold up the words that are: it is turned off.
# And Orca waits for the program's answers as long as the drivers do: libatspi
# gives up after 0.8 s, which a busy machine can take, and what Orca would
# have said about the program is then lost.
cat >"$work/orca/orca-customizations.py" <<EOF
import orca.settings
import pyatspi
orca.settings.enableKeyEcho = False
pyatspi.setTimeout(90000, 90000)
EOF

# Orca refuses to start while another Orca runs for the same user (it names
# its process "orca" and looks for that name), such as this test run from
# another build folder at the same time: one at a time, then, and an Orca of
# another kind is waited for (within one build, ctest runs them one after the
# other). The lock's descriptor is closed for the processes started here, so
# none that lingers can keep it.
exec 8>"${TMPDIR:-/tmp}/vkcalc-orca-test-$(id -u).lock"
flock -w 600 8 || { echo "another run of this test held the screen reader for 10 minutes" >&2; exit 1; }
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
wait_until 120 no_other_orca || { echo "another Orca kept running for 2 minutes: $(pgrep -a -u "$(id -u)" -x orca)" >&2; exit 1; }

# -u: settings of its own, so no first-run questions.
/usr/bin/python3 "$(command -v orca)" -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 8>&- &
pids+=($!)
# Orca is listening once it has said hello ("Screen reader on").
wait_until 120 test -s "$spoken" || { echo "Orca said nothing in 120 s" >&2; cat "$work/orca.out" >&2; exit 1; }

if [ -n "$page" ]; then
  start_page "$program" 8>&-
else
  start_program "$program" 8>&-
fi

export VKCALC_SPOKEN=$spoken VKCALC_ORCA_LOG=$work/orca.log
/usr/bin/python3 "$script" 8>&- || {
  echo "--- Orca's speech log:" >&2
  grep -a "SPEECH OUTPUT" "$work/orca.log" >&2 || true
  cat "$work/program.log" "$work/orca.out" >&2 || true
  exit 1
}
