#!/usr/bin/env bash
# Starts the program natively under a headless Wayland compositor (weston)
# and reads the Wayland protocol it speaks (WAYLAND_DEBUG): the app id that
# ties the window to its menu entry, the title, and the client size, at
# output scale 1 and 2 (where the buffer must have twice the pixels).
# Usage: run_wayland.sh PROGRAM APP_ID QT_PLUGIN_DIR
# Exits 77 (skipped) when weston or Qt's Wayland plugin is missing.
set -euo pipefail
program=$1 id=$2 plugins=$3
title="Varkmoor: Experience Calculator"
width=391 height=326  # the client area, 5865 x 4890 twips at 96 dpi

command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
  { echo "skipped: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

runtime=$(mktemp -d)  # mode 700: a private XDG_RUNTIME_DIR for this test's sockets
export XDG_RUNTIME_DIR=$runtime
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$runtime"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# wait_for SECONDS COMMAND...: polls until the command succeeds, for at most
# that long; generous, as a busy machine may start things slowly.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

for scale in 1 2; do
  socket=vkcalc-test-$scale
  weston --backend=headless-backend.so --socket="$socket" --scale="$scale" --width=1024 --height=768 \
    --no-config --idle-time=0 >"$runtime/weston-$scale.log" 2>&1 &
  weston=$!
  pids+=("$weston")
  up() { test -S "$runtime/$socket" || ! kill -0 "$weston" 2>/dev/null; }
  wait_for 60 up && test -S "$runtime/$socket" ||
    { tail -n 5 "$runtime/weston-$scale.log"; fail "weston did not start"; continue; }

  # No X display and no forced platform: Qt must choose Wayland by itself.
  # Without Qt's own title bar the surface is exactly the client area.
  log=$runtime/protocol-$scale.log
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 \
    QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program" 2>"$log" &
  client=$!
  pids+=("$client")
  shown() { grep -Eq -- '-> wl_surface@[0-9]+\.attach\(wl_buffer@' "$log"; }
  if ! wait_for 90 shown; then
    fail "scale $scale: no buffer was attached: $(grep -v '^\[' "$log" | head -n 5)"
  else
    app_id=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$log" | sed 's/.*("\(.*\)")/\1/' | tail -n1)
    got_title=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("[^"]*")' "$log" | sed 's/.*("\(.*\)")/\1/' | tail -n1)
    geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" | tail -n1 | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\))/\1x\2/')
    buffer_id=$(grep -o -- '-> wl_surface@[0-9]*\.attach(wl_buffer@[0-9]*' "$log" | head -n1 | sed 's/.*(//')
    buffer=$(grep -o "create_buffer(new id $buffer_id, [0-9]*, [0-9]*, [0-9]*" "$log" | tail -n1 |
             sed 's/.*, [0-9]*, \([0-9]*\), \([0-9]*\)$/\1x\2/')
    echo "scale $scale: app id '$app_id', title '$got_title', window geometry $geometry, first buffer $buffer"
    [ "$app_id" = "$id" ] || fail "scale $scale: app id '$app_id', expected '$id'"
    [ "$got_title" = "$title" ] || fail "scale $scale: title '$got_title'"
    [ "$geometry" = "${width}x${height}" ] || fail "scale $scale: client size $geometry, expected ${width}x${height}"
    [ "$buffer" = "$((width * scale))x$((height * scale))" ] || fail "scale $scale: buffer $buffer"
    if [ "$scale" -ne 1 ]; then
      grep -Eq "wl_surface@[0-9]+\.set_buffer_scale\($scale\)" "$log" || fail "scale $scale: buffer scale not set"
    fi
  fi
  kill "$client" "$weston" 2>/dev/null || true
  wait "$client" "$weston" 2>/dev/null || true
done

[ "$failures" -eq 0 ] && echo "Wayland checks passed"
exit $((failures > 0))
