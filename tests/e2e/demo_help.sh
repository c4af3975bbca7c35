#!/usr/bin/env bash
# The in-game help of the demo, heard: the real program under Xvfb with OpenAL rendering to
# a wave file, no speech server running. After the difficulty is chosen, F1 opens the help;
# each Down and Enter in it is answered by speech (the synthesizer, in the demo's own speech
# mode), and Escape closes it again.
#   demo_help.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
engine=$1
demo=$(dirname "$engine")/demo
work=$(mktemp -d)
xvfb_pid=""
engine_pid=""
cleanup() {
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/xvfb.sh"
source "$here/lib/sound_marks.sh"
start_xvfb

cp -r "$demo" "$work/game"
use_wave_output "$work"
unset VORRIK_SPEECHD_AUTOSPAWN
export ALWAVEOUT="$work/out.wav"
wave=$work/out.wav

"$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
win=$(wait_window "Echo Caverns" 30) || fail "no main window"
sleep 6  # the introduction, then the title menu speaks its prompt
# The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
# sent again (in the game 1 only takes the stone in hand).
for _ in 1 2 3; do xdotool key --window "$win" 1; sleep 1; done
sleep 4  # the level's start and its welcome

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
xdotool key --window "$win" q  # "Quit the game?"
sleep 2
xdotool key --window "$win" Return  # yes
for _ in $(seq 100); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$engine_pid" 2>/dev/null && fail "the quit did not end the program"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
echo "end-to-end: the demo's help answered Down, Enter and Enter with speech"
