#!/usr/bin/env bash
# The level builder in the real program under Xvfb, in the demo's configuration (the
# packed game with its game code, in designer mode): the game's level 1 opened for
# building with Alt+L, a wall added and saved with Alt+S as the builder's own Level1.dm
# (and nothing else), a level without a file refused while level 1 stays in hand, the
# builder left with Alt+E onto the saved level, and the quit question answered.
# (The whole session, from a new level to its play in the packed game, runs on the
# headless backend: BuilderDemoSessionTest.)
# Keys go to the window as a designer types them; what they did is checked from outside:
# the files in the user folder, what the builder said (the demo's recorded voices stay in
# force; the builder's words reach a stand-in speech server) and the program's end.
#   designer_session.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/speech_texts.sh"
source "$here/lib/designer.sh"
prepare_demo
start_speech_server "$work"

# Waits up to 60 seconds for `file` to be written after the time `since` (a file): the
# sanitized program on a busy machine may take a while over the level's load and save.
written_after() {
  for _ in $(seq 600); do
    [ "$1" -nt "$2" ] && return 0
    kill -0 "$engine_pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  fail "$1 was not written"
}

start_designer
touch "$work/started"
[ -f "$user/Level0.dm" ] || fail "designer start-up made no template level"

# The game's level 1 opened for building, a wall added ahead and saved: the builder's own
# Level1.dm, and no other level file. Each step says what it did.
key alt+l
sleep 0.8
type_answer 1
sleep 1.5
mark=$(said_mark)
key alt+v
wait_said "Wall added." "$mark" 10 || fail "Alt+V"
mark=$(said_mark)
key alt+s
written_after "$user/Level1.dm" "$work/started"
wait_said "Level saved as Level1.dm." "$mark" 30 || fail "Alt+S"
[ "$user/Level0.dm" -nt "$work/started" ] && fail "Alt+S wrote the template level"
[ "$(ls "$user" | grep -ci 'level.*\.dm')" = 2 ] || fail "other level files: $(ls "$user")"

# A level with no file: a box names it, and level 1 stays in the builder, as a save shows.
touch "$work/saved"
key alt+l
sleep 0.8
key n  # no saving before
sleep 0.8
type_answer 7
sleep 1
box_up || fail "no box for the missing level file"
key Return
sleep 0.5
alive "after the missing level file"
key alt+s
written_after "$user/Level1.dm" "$work/saved"

# Leaving the builder plays the level as saved; the quit question ends the program.
key alt+e
sleep 0.8
key n
sleep 2
alive "after Alt+E"
key q
sleep 2
key Return
program_ended "Q and Enter after Alt+E" 10
echo "end-to-end: the builder saved the level it opened, refused a missing file and quit"
