#!/usr/bin/env bash
# Every key of the README's key table pressed in the demo by the real program under Xvfb,
# with OpenAL rendering to a wave file: after each key its answer (steps, words, a tone) is
# louder in the recording than the level's own sounds were just before it. Space is heard
# by the steps it ends. Keys that open a menu, a question or the help window are answered
# and then closed with Escape (the help window is drawn in the main window), the pause
# and the locator are switched off again; the last key quits.
#   demo_keys.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
engine=$1
demo=$(dirname "$engine")/demo
readme=$(dirname "${BASH_SOURCE[0]}")/../../README.md
work=$(mktemp -d)
xvfb_pid=""
engine_pid=""
watcher_pid=""
cleanup() {
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/xvfb.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/quiet_marks.sh"

# The keys of the table, one a line, as the README writes them ("Shift+Up", "F1", "X").
keys=$(awk '/^\| key \| what it does \|$/ { inside = 1; next }
            inside && /^\| ---/ { next }
            inside && /^\|/ { split($0, cell, "|"); n = split(cell[2], k, ","); 
                              for (i = 1; i <= n; i++) { gsub(/^ +| +$/, "", k[i]); print k[i] } ; next }
            inside { exit }' "$readme")
[ "$(wc -l <<<"$keys")" -ge 20 ] || fail "no key table in the README"

# The README's name of a key as xdotool names it.
keysym() {
  local name=$1 mods=""
  while [[ "$name" == *+* ]]; do
    case "${name%%+*}" in
      Shift) mods+="shift+" ;;
      Ctrl) mods+="ctrl+" ;;
      *) fail "unknown modifier in $1" ;;
    esac
    name=${name#*+}
  done
  case "$name" in
    Space) name=space ;;
    [A-Z]) name=${name,,} ;;
  esac
  echo "$mods$name"
}

start_xvfb
cp -r "$demo" "$work/game"
use_wave_output "$work"
export ALWAVEOUT="$work/out.wav"
wave=$work/out.wav

"$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
win=$(wait_window "Echo Caverns" 30) || fail "no main window"
# Without a screen reader, setting up speech tells so in a box; Enter closes it.
( while kill -0 "$engine_pid" 2>/dev/null; do
    box=$(xwininfo -display "$display" -name "Error! " 2>/dev/null | awk '/Window id:/ {print $4}')
    [ -n "$box" ] && xdotool key --window "$box" Return 2>/dev/null
    sleep 0.3
  done ) &
watcher_pid=$!
choose_easy "$wave" "$win"

press() { xdotool key --window "$win" "$@"; }
seconds_bytes() { awk -v s="$1" -v b=$WAVE_BYTES_PER_SECOND 'BEGIN { printf "%d", s * b / 4 * 4 }'; }
# The broad band of everything the keys answer with: steps, swishes, words and tones,
# against the quiet just before the key. A key that sets the sound device up afresh
# starts a new wave file: its answer is then looked for from the new file's start.
answered() {
  local what=$1 mark=$2 seconds=$3 got
  if (($(wave_mark "$wave") < mark)); then
    recorded "$wave" 0 "$seconds"
    got=$(band_peak "$wave" 0 "$seconds" 150 6000)
  else
    recorded "$wave" "$mark" "$seconds"
    got=$(band_peak "$wave" "$mark" "$seconds" 150 6000)
  fi
  louder "$what" "$got" "$quiet" || fail "nothing was heard after $what"
}

count=0
while IFS= read -r name; do
  sym=$(keysym "$name")
  seconds=1.5
  if [ "$name" = Space ]; then
    # Stopping is heard as the end of the steps: walk, then stop.
    until_quiet "$wave"
    press Up
    sleep 1.2
    mark=$(wave_mark "$wave")
    press space
    recorded "$wave" "$mark" 1.5
    walking=$(band_peak "$wave" $((mark - $(seconds_bytes 1))) 1 150 900)
    stopped=$(band_peak "$wave" $((mark + $(seconds_bytes 0.5))) 1 150 900)
    echo "  Space: steps peak $walking before, $stopped after"
    awk -v w="$walking" -v s="$stopped" 'BEGIN { exit !(w >= 0.004 && s * 2 <= w) }' ||
      fail "Space did not stop the steps"
    count=$((count + 1))
    continue
  fi
  until_quiet "$wave"
  mark=$(wave_mark "$wave")
  if [ "$name" = F ]; then
    xdotool keydown --window "$win" f  # firing lasts while the key is held
    sleep 0.2
    xdotool keyup --window "$win" f
  else
    press "$sym"
  fi
  sleep "$seconds"
  answered "$name" "$mark" "$seconds"
  count=$((count + 1))
  # Alt alone silences what is still being said; then things are put back: walks stopped,
  # the menu, question or window closed, the pause and the locator ended.
  press alt
  case "$name" in
    Up | Down) press space ;;
    M | F1 | F2 | F3 | F4 | F5 | O) press Escape ;;
    F9 | L) sleep 1.5; press "$sym" ;;
    Q) press Escape ;;
  esac
done <<<"$keys"

# The quit asked once more, and answered yes.
press q
sleep 2
key_until_gone "$engine_pid" "$win" Return 10 || fail "the quit did not end the program"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
echo "end-to-end: each of the README's $count keys was answered in the demo"
