#!/usr/bin/env bash
# The voice chosen in the demo's options is the voice the game then speaks with: the real
# program under Xvfb, a stand-in speech server writing down the texts a screen reader is
# given. Options (O), Speech (P), and Enter on "Main voice: Recorded voices" takes the
# screen reader, which says its own name; H then says the health through it, and the
# choice is in the saved options.
#   demo_voices.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/speech_texts.sh"
source "$here/lib/demo_play.sh"
prepare_demo
start_speech_server "$work"

start_demo

# Recorded voices until now: nothing of the game's own has gone to the screen reader.
[ "$(said_mark)" = 0 ] || fail "the screen reader was given texts before it was chosen: $(cat "$spoken")"
xdotool key --window "$win" o
sleep 1
xdotool key --window "$win" p  # the Speech menu, on "Main voice", which says its voice
sleep 2
xdotool key --window "$win" Return
wait_said "Screen reader" 0 10 || fail "the voice chosen did not say its name"
sleep 1
xdotool key --window "$win" h
wait_said "percent health." 0 10 || fail "H did not speak through the voice chosen"
options=$(find "$work/data" -iname 'ECHO.ini' | head -n 1)
[ -n "$options" ] || fail "the options were not saved"
head -n 1 "$options" | grep -q '#TRUE#' || fail "the saved options keep the recorded voices: $(head -n 1 "$options")"
echo "  said: $(tr '\n' '|' < "$spoken")"

quit_demo
echo "end-to-end: the voice chosen with Enter is the voice H speaks with, and it is saved"
