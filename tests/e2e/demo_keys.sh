#!/usr/bin/env bash
# Every key of the README's key table pressed in the demo by the real program under Xvfb,
# with OpenAL rendering to a wave file: after each key its answer (steps, words, a tone) is
# louder in the recording than the level's own sounds were just before it. Space is heard
# by the steps it ends. Keys that open a menu, a question or the help window are answered
# and then closed with Escape (the help window is drawn in the main window), the pause
# and the locator are switched off again; the last key quits.
#   demo_keys.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/quiet_marks.sh"
source "$here/lib/demo_play.sh"
readme=$here/../../README.md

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

prepare_demo
run_demo
# Without a screen reader, setting up speech tells so in a box; Enter closes it.
close_error_boxes "$engine_pid"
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
program_ended "the quit" 0
echo "end-to-end: each of the README's $count keys was answered in the demo"
