# Sourced by the end-to-end tests: their display, sound output and windows.

# start_xvfb starts an X server on a display number the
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
  # A busy machine may keep the new server from answering for a while.
  for _ in $(seq 300); do xwininfo -root -display "$display" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: Xvfb on $display does not answer"
  exit 1
}

# The environment the real programs run in under the test's display: SDL keeps off the
# signals, the player's files go below $1/data, and no headless backend. With
# use_wave_output OpenAL renders into the wave file that $ALWAVEOUT names (through a
# configuration in folder $1); with use_null_output it renders nothing.
use_real_programs() {
  export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
  export SDL_NO_SIGNAL_HANDLERS=1 XDG_DATA_HOME="$1/data" ASAN_OPTIONS=detect_leaks=0
  unset VORRIK_HEADLESS
}

use_wave_output() {
  cat > "$1/alsoft.conf" <<CONF
[general]
drivers = wave
sample-type = int16
[wave]
file = \$ALWAVEOUT
CONF
  use_real_programs "$1"
  export ALSOFT_CONF="$1/alsoft.conf"
  unset ALSOFT_DRIVERS
}

use_null_output() {
  use_real_programs "$1"
  export ALSOFT_DRIVERS=null
}

# The id of the window named $1 once it is shown, waiting for it up to $2 seconds. A window
# is only taken once it is on screen: SDL may make a window again while it sets up its
# drawing, and keys sent to the first one would be lost with it.
wait_window() {
  local id
  for _ in $(seq $(($2 * 10))); do
    id=$(xwininfo -display "$display" -name "$1" 2>/dev/null |
      awk '/Window id:/ {id = $4} /Map State: IsViewable/ {shown = 1} END {if (shown) print id}')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The RMS amplitude of the samples in wave file $1 so far (its header may still be open:
# they are read raw), or 0 when they are silent.
wave_rms() {
  local r
  r=$(tail -c +1000 "$1" 2>/dev/null | sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  awk -v r="${r:-0}" 'BEGIN { exit !(r > 0.001) }' && echo "$r" || echo 0
}

# While process $1 runs, closes each box titled "Error! " with Enter (the box that says no
# screen reader answers, for one); sets watcher_pid. stop_closing_boxes ends the watch.
close_error_boxes() {
  local box
  ( while kill -0 "$1" 2>/dev/null; do
      box=$({ xwininfo -display "$display" -name "Error! " 2>/dev/null || true; } |
        awk '/Window id:/ {print $4}' | tail -n 1)
      [ -n "$box" ] && xdotool key --window "$box" Return 2>/dev/null
      sleep 0.3
    done ) &
  watcher_pid=$!
}

stop_closing_boxes() {
  kill "$watcher_pid" 2>/dev/null || true
  wait "$watcher_pid" 2>/dev/null || true
  watcher_pid=""
}

# Sends key $3 to window $2 until process $1 ends, at most $4 times, two seconds apart (a
# key that lands while a prompt plays may be swallowed). Fails when the process lives on.
key_until_gone() {
  for _ in $(seq "$4"); do
    kill -0 "$1" 2>/dev/null || return 0
    xdotool key --window "$2" "$3" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  done
  ! kill -0 "$1" 2>/dev/null
}

# Runs program $2 with no display named, once with SDL told to use X and once left to
# choose (it would fall back to drawing off screen, where no key reaches a window); fails
# ($1 names the program) unless each run ends within $3 seconds with exit status 1 and the
# reason on its error output.
ends_without_display() {
  local what=$1 program=$2 seconds=$3 driver start took status
  for driver in x11 ""; do
    start=$(date +%s.%N)
    status=0
    (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$driver" timeout 30 "$program") \
      > "$work/nodisplay.log" 2>&1 || status=$?
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
    [ "$status" = 1 ] || { cat "$work/nodisplay.log"; fail "$what, no display (driver '$driver'): exit status $status, not 1"; }
    grep -qE "not available|no display is named" "$work/nodisplay.log" ||
      { cat "$work/nodisplay.log"; fail "$what, no display (driver '$driver'): no reason given"; }
    awk -v t="$took" -v s="$seconds" 'BEGIN { exit !(t <= s) }' ||
      fail "$what, no display (driver '$driver'): ended after $took s"
    echo "$what without a display (driver '$driver'): ended in $took s with the reason"
  done
}
