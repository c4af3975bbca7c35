#!/usr/bin/env bash
# The demo game played end to end by the real program under Xvfb, with OpenAL rendering
# to a wave file: the title menu's difficulty, a walk into the alcove and out again and
# along the tunnel into its end wall, the key picked up on the way north, the locked door
# opening for it (and no way-finding cue calling the way through it a dead end), the walk
# east across the hall and the rat den onto the stairway down to level 2, the guardian
# stoned until it crumbles, the game saved and loaded again, and the quit.
# Each step is checked from outside: the tone of its sound in the recording, the words it
# said, the files it writes, the exit status. The player's options hand the game's words
# to the screen reader, a stand-in speech server that writes down what it is given.
#   demo_game.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/quiet_marks.sh"
source "$here/lib/speech_texts.sh"
source "$here/lib/demo_play.sh"
prepare_demo
user=$work/data/game  # named after the program's folder
start_speech_server "$work"
# The player's options as the demo ships them, with the words handed to the screen reader.
mkdir -p "$user"
sed '1s/#FALSE#/#TRUE#/' "$work/game/ECHODefault.ini" >"$user/ECHO.ini"
: >"$user/check.ini"

key() { xdotool key --window "$win" "$@"; }
# The mark of a key pressed once what was said before it has been heard out: the half
# second before it, found quiet, is the baseline of the checks that follow
# (heard_since <what> <mark> <seconds> <low> <high>).
quiet_mark() {
  until_quiet "$wave"
  wave_mark "$wave"
}
heard_since() { heard_after_quiet "$1" "$wave" "$2" "$3" "$4" "$5"; }

# Into the alcove at its opening and straight out again, then east along the tunnel, whose
# walk stops one step before its end wall.
visit_the_alcove_and_walk_into_the_end_wall() {
  local said
  said=$(said_mark)
  key Up
  sleep 0.3
  key Right  # turns south at the opening
  wait_said "right opening" "$said" 10 || fail "the opening's cue"
  wait_said "Alcove" "$said" 10 || fail "into the alcove"
  sleep 4
  key ctrl+Down
  sleep 1
  said=$(said_mark)
  key Up
  wait_said "Entrance tunnel" "$said" 10 || fail "out of the alcove"
  sleep 3
  key Right  # east
  sleep 1
  key Up
  sleep 5
  local mark
  mark=$(quiet_mark)
  key Up  # walking on bumps into the wall
  sleep 1.5
  heard_since "the knock of the wall" "$mark" 1.2 1700 1820
}

# One walk north: the key is picked up on the way, the door opens for it before the player
# stands in front of it, and the walk goes on across the hall to its north wall; then east
# across the hall and the rat den onto the stairway down.
take_the_key_open_the_door_and_go_down() {
  key Left  # north, up the passage
  local mark said
  mark=$(quiet_mark)
  said=$(said_mark)
  key Up
  sleep 7
  heard_since "the key's pick-up chime" "$mark" 6 2580 2700
  heard_since "the door's latch" "$mark" 6 3080 3190
  wait_said "Iron key" "$said" 5 || fail "the key's name"
  wait_said "Great hall" "$said" 10 || fail "into the great hall"
  not_said "dead end" "$said" || fail "a way-finding cue called the way through the door a dead end"
  key Right  # east
  mark=$(quiet_mark)
  key Up
  sleep 9
  heard_since "the fanfare of level 2" "$mark" 9 1530 1610
}

# Level 2 starts facing the guardian, three cells away. Stones are thrown until it falls:
# each that lands is heard by its knock, and the last brings the words of its crumbling.
# On Easy a stone that lands takes 7 to 42 of the guardian's 45 points: no stone fells it
# alone, and seven throws always do.
fight_the_guardian() {
  sleep 3
  local mark said
  mark=$(quiet_mark)  # the level's welcome and the names, whose sounds would cover the hiss
  said=$(said_mark)
  for _ in 1 2 3 4 5 6 7; do
    xdotool keydown --window "$win" f  # firing lasts while the key is held
    sleep 0.2
    xdotool keyup --window "$win" f
    sleep 1.2
  done
  heard_since "the stone's throw" "$mark" 1.2 4300 5700
  heard_since "a stone landing on the guardian" "$mark" 12.8 3700 3760
  # The death chain runs a second after the fall.
  wait_said "The guardian crumbles to dust." "$said" 5 || fail "the guardian did not fall"
}

save_the_game() {
  local said
  said=$(said_mark)
  key F2      # "Save the game?"
  sleep 2
  key Return  # yes
  sleep 1.5
  key Return  # slot 1
  sleep 2.5
  [ -s "$user/savegame1.dm" ] || fail "no saved game in $user: $(ls "$user")"
  wait_said "Done." "$said" 5 || fail "the save said nothing"
}

# Loading sets the sound device up afresh, which starts a new wave file.
load_the_game() {
  key Left  # away from where the game was saved
  local mark said
  mark=$(quiet_mark)
  said=$(said_mark)
  key F3      # "Load a saved game?"
  sleep 2
  key Return  # yes
  sleep 1.5
  key Return  # slot 1
  for _ in $(seq 100); do (($(wave_mark "$wave") < mark)) && break; sleep 0.2; done
  (($(wave_mark "$wave") < mark)) || fail "the load did not set the sound up afresh"
  wait_said "Game loaded." "$said" 10 || fail "the load said nothing"
}

run_demo
# Without a screen reader, setting up speech tells so in a box; Enter closes it.
close_error_boxes "$engine_pid"
choose_easy "$wave" "$win"
visit_the_alcove_and_walk_into_the_end_wall
take_the_key_open_the_door_and_go_down
fight_the_guardian
save_the_game
load_the_game
quit_demo
[ -s "$user/savegame1.dm" ] || fail "the saved game went away"
echo "end-to-end: the demo played from the title menu to level 2, saved, loaded and quit"
