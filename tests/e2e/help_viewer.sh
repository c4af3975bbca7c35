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

mkdir -p "$work/app"
printf '+1 Getting started\r\n++1.1 Keys\r\nThe arrows walk.\r\n+2 More\r\n' > "$work/app/QEL.TXT"
use_wave_output "$work"
unset VORRIK_SPEECHD_AUTOSPAWN

for name in qelhelp QelHelp2; do
  cp "$viewer" "$work/app/$name"
  export ALWAVEOUT="$work/$name.wav"
  (cd / && exec "$work/app/$name") > "$work/$name.log" 2>&1 &
  viewer_pid=$!
  if ! win=$(wait_window "HELP" 30); then
    cat "$work/$name.log"
    kill -0 "$viewer_pid" 2>/dev/null && fail "$name: no help window after 30 s"
    status=0
    wait "$viewer_pid" || status=$?
    viewer_pid=""
    fail "$name: ended with status $status before its window showed"
  fi
  # The first entry is read out: wait until its sound is in the output, as long as a busy
  # machine needs.
  for _ in $(seq 60); do
    [ "$(wave_rms "$ALWAVEOUT")" != 0 ] && break
    sleep 0.5
  done
  key_until_gone "$viewer_pid" "$win" Escape 20 || fail "$name: Escape did not end the viewer"
  status=0
  wait "$viewer_pid" || status=$?
  viewer_pid=""
  [ "$status" = 0 ] || { cat "$work/$name.log"; fail "$name: exit status $status (help file not shown)"; }
  [ -s "$ALWAVEOUT" ] || fail "$name: nothing was spoken"
  rms=$(wave_rms "$ALWAVEOUT")
  [ "$rms" != 0 ] || fail "$name: the first entry was not read out"
  echo "help viewer $name: shown, spoken (RMS $rms), closed by Escape"
done
