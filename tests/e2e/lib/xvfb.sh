# Sourced by the end-to-end tests. start_xvfb starts an X server on a display number the
# server picks itself, so tests running side by side never share one; it sets xvfb_pid
# and display and exports DISPLAY.
start_xvfb() {
  local fifo n=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  display=":$n"
  export DISPLAY=$display
  for _ in $(seq 50); do xwininfo -root -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
}
