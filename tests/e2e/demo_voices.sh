#!/usr/bin/env bash
# The voice chosen in the demo's options is the voice the game then speaks with: the real
# program under Xvfb, a stand-in speech server writing down the texts a screen reader is
# given. Options (O), Speech (P), and Enter on "Main voice: Recorded voices" takes the
# screen reader, which says its own name; H then says the health through it, and the
# choice is in the saved options.
#   demo_voices.sh <VorrikEngineP> <QelHelp>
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
source "$here/lib/speech_server.sh"
start_xvfb

cp -r "$demo" "$work/game"
use_wave_output "$work"
unset VORRIK_SPEECHD_AUTOSPAWN
export ALWAVEOUT="$work/out.wav"
start_speech_server "$work"

"$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
win=$(wait_window "Echo Caverns" 30) || fail "no main window"
sleep 6  # the introduction, then the title menu speaks its prompt
# The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
# sent again (in the game 1 only takes the stone in hand).
for _ in 1 2 3; do xdotool key --window "$win" 1; sleep 1; done
sleep 4  # the level's start and its welcome

# Recorded voices until now: nothing of the game's own has gone to the screen reader.
[ "$(said_count)" = 0 ] || fail "the screen reader was given texts before it was chosen: $(cat "$said")"
xdotool key --window "$win" o
sleep 1
xdotool key --window "$win" p  # the Speech menu, on "Main voice", which says its voice
sleep 2
xdotool key --window "$win" Return
wait_said_text "Screen reader" 10 || fail "the voice chosen did not say its name"
sleep 1
xdotool key --window "$win" h
wait_said_text "percent health." 10 || fail "H did not speak through the voice chosen"
options=$(find "$work/data" -iname 'ECHO.ini' | head -n 1)
[ -n "$options" ] || fail "the options were not saved"
head -n 1 "$options" | grep -q '#TRUE#' || fail "the saved options keep the recorded voices: $(head -n 1 "$options")"
echo "  said: $(tr '\n' '|' < "$said")"

xdotool key --window "$win" q  # "Quit the game?"
sleep 2
xdotool key --window "$win" Return  # yes
for _ in $(seq 100); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$engine_pid" 2>/dev/null && fail "the quit did not end the program"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
echo "end-to-end: the voice chosen with Enter is the voice H speaks with, and it is saved"
