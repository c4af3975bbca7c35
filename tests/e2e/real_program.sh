#!/usr/bin/env bash
# The real program under Xvfb, with OpenAL rendering to a wave file: it opens its window,
# shows the title labels, plays the introduction and the title menu, takes keys sent
# from outside and quits on Escape. A second run without game.id shows its fatal box,
# which is heard and which a key dismisses. With no display named the program ends at once.
#   real_program.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/demo_play.sh"

# The game folder is the program's own folder, as on the player's machine.
prepare_demo

run_demo
sleep 6  # introduction, then the title menu speaks its prompt and the middle difficulty

# The title labels are drawn: the band where they stand is not black (a busy machine may
# take longer to draw them).
for _ in $(seq 40); do
  xwd -root -display "$display" -silent > "$work/shot.xwd"
  brightness=$(xwdtopnm "$work/shot.xwd" 2>/dev/null | pamcut -top 180 -height 130 | pamsumm -mean -brief -normalize)
  awk -v b="$brightness" 'BEGIN { exit !(b > 0.002) }' && break
  sleep 0.5
done
awk -v b="$brightness" 'BEGIN { exit !(b > 0.002) }' || fail "title labels not drawn (mean $brightness)"

win=$(wait_window "Echo Caverns" 5) || fail "the main window went away"
xdotool key --window "$win" Down   # a key from outside moves through the menu
sleep 1.5
# Escape in the title menu ends the program. Keys that arrive while the menu's prompt
# plays are swallowed as held keys, so a slow machine may need it more than once.
key_until_gone "$engine_pid" "$win" Escape 20 || fail "Escape did not end the program"
program_ended "Escape in the title menu" 0

# The wave file holds sound.
[ -s "$work/out.wav" ] || fail "no wave output"
rms=$(wave_rms "$work/out.wav")
[ "$rms" != 0 ] || fail "the wave file is silent"

# Without game.id the program shows its fatal box; Enter dismisses it and it ends.
# The box comes before the main window and its sound: it is heard all the same.
rm "$work/game/game.id"
export ALWAVEOUT="$work/fatal.wav"
"$work/game/VorrikEngineP" > "$work/run2.log" 2>&1 &
engine_pid=$!
box=$(wait_window "Fatal Error! " 120) || fail "no fatal box"
for _ in $(seq 60); do [ "$(wave_rms "$ALWAVEOUT")" != 0 ] && break; sleep 0.5; done
[ "$(wave_rms "$ALWAVEOUT")" != 0 ] || fail "the fatal box was not heard"
key_until_gone "$engine_pid" "$box" Return 10 || fail "the box did not close the program"
program_ended "Enter at the fatal box" 0 1
# No display named: the program says why and ends with status 1 at once, rather than wait
# in a title menu that no key can reach.
cp "$demo/game.id" "$work/game/game.id"
ends_without_display "the engine" "$work/game/VorrikEngineP" 5
echo "end-to-end: title labels mean $brightness, wave RMS $rms"
