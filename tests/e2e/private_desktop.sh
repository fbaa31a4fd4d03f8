# Sourced by the end-to-end runners: a private X server and accessibility bus
# for the program under test, inside the runner's own session bus. Each
# started process is added to the runner's "pids" array, for its clean-up;
# "work" is the runner's scratch folder.

# Starts Xvfb on a free display and exports DISPLAY. -noreset: the server
# would otherwise reset when the bus launcher disconnects.
start_x_server() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

# Starts the AT-SPI bus and waits until it answers on the session bus.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>/dev/null &
  pids+=($!)
  gdbus wait --session --timeout 20 org.a11y.Bus
}

# Starts the program on X with Qt's accessibility bridge on; its messages go to
# $work/program.log.
start_program() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 "$1" 2>"$work/program.log" &
  pids+=($!)
}
