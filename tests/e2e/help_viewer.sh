#!/usr/bin/env bash
# The help viewer under Xvfb, started under two names: it opens its window "HELP" over the
# help file QEL.TXT of its own folder, reads the first entry out (the synthesizer renders
# into a wave file) and ends on Escape.
#   help_viewer.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
viewer=$2
work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
  [ -n "$viewer_pid" ] && kill -9 "$viewer_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
start_xvfb

cat > "$work/alsoft.conf" <<CONF
[general]
drivers = wave
sample-type = int16
[wave]
file = \$ALWAVEOUT
CONF
mkdir -p "$work/app"
printf '+1 Getting started\r\n++1.1 Keys\r\nThe arrows walk.\r\n+2 More\r\n' > "$work/app/QEL.TXT"
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export SDL_NO_SIGNAL_HANDLERS=1 XDG_DATA_HOME="$work/data" ALSOFT_CONF="$work/alsoft.conf"
export ASAN_OPTIONS=detect_leaks=0
unset ALSOFT_DRIVERS VORRIK_HEADLESS VORRIK_SPEECHD_AUTOSPAWN

# The RMS amplitude of the samples written so far (the header may still be open: read them
# raw), or 0 when they are silent.
wave_rms() {
  local r
  r=$(tail -c +1000 "$1" 2>/dev/null | sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  awk -v r="${r:-0}" 'BEGIN { exit !(r > 0.001) }' && echo "$r" || echo 0
}

wait_window() {  # name, seconds -> window id
  for _ in $(seq $(($2 * 10))); do
    id=$(xwininfo -display "$display" -name "$1" 2>/dev/null | awk '/Window id:/ {print $4}' | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

for name in qelhelp QelHelp2; do
  cp "$viewer" "$work/app/$name"
  export ALWAVEOUT="$work/$name.wav"
  (cd / && exec "$work/app/$name") > "$work/$name.log" 2>&1 &
  viewer_pid=$!
  win=$(wait_window "HELP" 30) || { cat "$work/$name.log"; fail "$name: no help window"; }
  # The first entry is read out: wait until its sound is in the output, as long as a busy
  # machine needs.
  for _ in $(seq 60); do
    [ "$(wave_rms "$ALWAVEOUT")" != 0 ] && break
    sleep 0.5
  done
  for _ in $(seq 20); do
    kill -0 "$viewer_pid" 2>/dev/null || break
    xdotool key --window "$win" Escape 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
  done
  kill -0 "$viewer_pid" 2>/dev/null && fail "$name: Escape did not end the viewer"
  status=0
  wait "$viewer_pid" || status=$?
  viewer_pid=""
  [ "$status" = 0 ] || { cat "$work/$name.log"; fail "$name: exit status $status (help file not shown)"; }
  [ -s "$ALWAVEOUT" ] || fail "$name: nothing was spoken"
  rms=$(wave_rms "$ALWAVEOUT")
  [ "$rms" != 0 ] || fail "$name: the first entry was not read out"
  echo "help viewer $name: shown, spoken (RMS $rms), closed by Escape"
done
