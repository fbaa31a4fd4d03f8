# Sourced by the end-to-end runners: a private X server and accessibility bus
# for the program under test, inside the runner's own session bus. Each
# started process is added to the runner's "pids" array, for its clean-up;
# "work" is the runner's scratch folder.

# wait_until SECONDS COMMAND...: runs the command until it succeeds, for at
# most that long. Each wait ends as soon as what it waits for is there; the
# deadlines are generous, as a busy machine may start things slowly.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Starts Xvfb on a free display and exports DISPLAY. -noreset: the server
# would otherwise reset when the bus launcher disconnects.
start_x_server() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
  pids+=($!)
  exec 3>&-
  wait_until 60 test -s "$work/display" || { echo "Xvfb did not start in 60 s" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

# Starts openbox on that display and waits until it manages the screen. Its
# cache and settings stay in the work folder; it says when it has taken the
# screen by creating a file.
start_openbox() {
  XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
    openbox --sm-disable --startup "touch $work/managing" >"$work/window-manager.log" 2>&1 &
  pids+=($!)
  wait_until 60 test -e "$work/managing" ||
    { echo "openbox did not take the screen in 60 s" >&2; cat "$work/window-manager.log" >&2; exit 1; }
}

# Starts the AT-SPI bus and waits until it answers on the session bus.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>/dev/null &
  pids+=($!)
  gdbus wait --session --timeout 60 org.a11y.Bus
}

# Starts the program on X with Qt's accessibility bridge on; its messages go to
# $work/program.log.
start_program() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 "$1" 2>"$work/program.log" &
  pids+=($!)
}

# Serves the built site in folder $1 on 127.0.0.1 and opens it in chromium,
# not headless, with its accessibility tree on for assistive technology (as
# a screen reader's presence turns it on) and a profile of its own; exports
# VKCALC_PAGE_URL. Their messages go to $work/program.log. VKCALC_PAGE_HOST
# names the kind of host that serves it (web/serve.mjs; plain by default).
start_page() {
  : >"$work/server.out"
  "${VKCALC_NODE:-node}" "$(dirname "${BASH_SOURCE[0]}")/../../web/serve.mjs" "$1" 0 "${VKCALC_PAGE_HOST:-plain}" >"$work/server.out" 2>>"$work/program.log" &
  pids+=($!)
  wait_until 60 grep -q '^http' "$work/server.out" || { echo "the page's server did not start in 60 s" >&2; exit 1; }
  VKCALC_PAGE_URL=$(head -n1 "$work/server.out")
  export VKCALC_PAGE_URL
  local args=(--force-renderer-accessibility --user-data-dir="$work/chromium" --no-first-run
    --no-default-browser-check --disable-gpu --disable-background-networking --disable-component-update
    --disable-sync --password-store=basic --lang=en-US --window-position=0,0 --window-size=1024,768)
  [ "$(id -u)" != 0 ] || args+=(--no-sandbox)  # chromium's sandbox refuses root
  ACCESSIBILITY_ENABLED=1 "${VKCALC_CHROMIUM:-chromium}" "${args[@]}" --app="$VKCALC_PAGE_URL" 2>>"$work/program.log" &
  pids+=($!)
}
