#!/usr/bin/env bash
# The in-game help of the demo, heard: the real program under Xvfb with OpenAL rendering to
# a wave file, no speech server running. After the difficulty is chosen, F1 opens the help;
# each Down and Enter in it is answered by speech (the synthesizer, in the demo's own speech
# mode), and Escape closes it again.
# Then again with a screen reader (a stand-in speech server that writes down the texts it is
# given): in a topic, Up, Down, Home and End say the line the caret reaches, and after
# Escape the game goes on.
#   demo_help.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
engine=$1
demo=$(dirname "$engine")/demo
work=$(mktemp -d)
xvfb_pid=""
engine_pid=""
cleanup() {
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$speech_pid" ] && kill "$speech_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/xvfb.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/speech_server.sh"
start_xvfb

cp -r "$demo" "$work/game"
use_wave_output "$work"
unset VORRIK_SPEECHD_AUTOSPAWN
export ALWAVEOUT="$work/out.wav"
wave=$work/out.wav

# Starts the demo and chooses Easy; the level has started when it returns.
start_demo() {
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 30) || fail "no main window"
  sleep 6  # the introduction, then the title menu speaks its prompt
  # The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
  # sent again (in the game 1 only takes the stone in hand).
  for _ in 1 2 3; do xdotool key --window "$win" 1; sleep 1; done
  sleep 4  # the level's start and its welcome
}

# Asks to quit, answers yes and checks that the program ended well.
quit_demo() {
  xdotool key --window "$win" q  # "Quit the game?"
  sleep 2
  xdotool key --window "$win" Return  # yes
  for _ in $(seq 100); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$engine_pid" 2>/dev/null && fail "the quit did not end the program"
  status=0
  wait "$engine_pid" || status=$?
  engine_pid=""
  [ "$status" = 0 ] || fail "exit status $status"
}

start_demo

xdotool key --window "$win" F1
sleep 1  # the help's opening sound, its caption and its first row are being said

# Each key's answer: the voice band clearly louder in the two seconds after the key than
# in the stretch just before it, where only the level's own sounds play.
for key in Down Return Return; do
  wait_quiet "$wave"
  mark=$(wave_mark "$wave")
  xdotool key --window "$win" "$key"
  heard_after "speech after $key" "$wave" "$mark"
done

xdotool key --window "$win" Escape  # the help closes; the game goes on
sleep 1
quit_demo
echo "end-to-end: the demo's help answered Down, Enter and Enter with speech"

# With a screen reader. The lines of topic 2.1, as the file holds them:
mapfile -t lines < <(tr -d '\r' < "$work/game/ECHO.txt" |
  awk '/^\+/ { topic = /^\+\+2\.1 /; next } topic { sub(/[ \t]+$/, ""); print }')
last=$((${#lines[@]} - 1))
[ "$last" -ge 3 ] || fail "topic 2.1 of the demo's help has only ${#lines[@]} lines"
caret=$((last < 20 ? last : 20))  # after the first block, on its last line
start_speech_server "$work"
start_demo
xdotool key --window "$win" F1
wait_said_text "1 Playing Echo Caverns" 15 || fail "the help's first row was not said"
for step in "Down:" "Return:" "Return:" "Up:$((caret - 1))" "Up:$((caret - 2))" "Home:0" \
  "Down:1" "End:$last"; do
  key=${step%%:*} line=${step#*:}
  n=$(said_count)
  xdotool key --window "$win" "$key"
  wait_said "$n" 15 || fail "nothing said after $key"
  [ -z "$line" ] && continue
  got=$(said_line $((n + 1)))
  [ "$got" = "${lines[$line]}" ] || fail "$key said \"$got\", not line $((line + 1)): \"${lines[$line]}\""
  echo "  $key: \"$got\""
done
xdotool key --window "$win" Escape  # the whole help closes
sleep 1
kill -0 "$engine_pid" 2>/dev/null || fail "Escape in a topic ended the program"
quit_demo
echo "end-to-end: with a screen reader, Up, Home, Down and End in a help topic said its lines"
