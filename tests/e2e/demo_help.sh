#!/usr/bin/env bash
# The in-game help of the demo, heard: the real program under Xvfb with OpenAL rendering to
# a wave file, no speech server running. After the difficulty is chosen, F1 opens the help;
# each Down and Enter in it is answered by speech (the synthesizer, in the demo's own speech
# mode), and Escape closes it again.
# Then again with a screen reader (a stand-in speech server that writes down the texts it is
# given): in a topic, Up, Down, Home and End say the line the caret reaches, and after
# Escape the game goes on.
#   demo_help.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/speech_texts.sh"
source "$here/lib/demo_play.sh"
prepare_demo

start_demo

xdotool key --window "$win" F1
sleep 1  # the help's opening sound, its caption and its first row are being said

# Each key's answer: the voice band clearly louder in the two seconds after the key than
# in the stretch just before it, where only the level's own sounds play.
keys_spoken "$win" "$wave" Down Return Return

xdotool key --window "$win" Escape  # the help closes; the game goes on
sleep 1
quit_demo
echo "end-to-end: the demo's help answered Down, Enter and Enter with speech"

# With a screen reader. Topic 2.1's first block is read with the caret on its last line.
topic_lines "$work/game/ECHO.txt" 2.1
start_speech_server "$work"
start_demo
xdotool key --window "$win" F1
wait_said "1 Playing Echo Caverns" 0 15 || fail "the help's first row was not said"
keys_say_lines "$win" "Down:" "Return:" "Return:" "Up:$((caret - 1))" "Up:$((caret - 2))" \
  "Home:0" "Down:1" "End:$last" || fail "the topic's lines were not said"
xdotool key --window "$win" Escape  # the whole help closes
sleep 1
kill -0 "$engine_pid" 2>/dev/null || fail "Escape in a topic ended the program"
quit_demo
echo "end-to-end: with a screen reader, Up, Home, Down and End in a help topic said its lines"
