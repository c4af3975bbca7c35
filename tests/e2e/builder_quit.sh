#!/usr/bin/env bash
# Quitting the real program under Xvfb with unsaved work in the level builder (the demo in
# designer mode, its level 1 opened with Alt+L and a wall added): Alt+F4 asks whether to
# save, and Escape at the question keeps the program and the work; a SIGTERM then ends the
# program at once, with exit status 0, no question in its way and nothing saved.
#   builder_quit.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/designer.sh"
prepare_demo

start_designer

# Level 1 in the builder, a wall added and not saved.
key alt+l
sleep 0.8
type_answer 1
sleep 1.5
key alt+v
sleep 0.5
box_up && fail "a box is up before the quit"

# Alt+F4 asks about the work; Escape cancels the quit.
key alt+F4
asked=0
for _ in $(seq 50); do box_up && { asked=1; break; }; alive "Alt+F4 ended the program with the work unsaved"; sleep 0.1; done
[ "$asked" = 1 ] || fail "Alt+F4 asked nothing"
key Escape
for _ in $(seq 50); do box_up || break; sleep 0.1; done
box_up && fail "the question did not close"
sleep 1
alive "Escape at the question"

# A signal from outside ends the program at once, whatever the builder holds.
kill -s TERM "$engine_pid"
program_ended "SIGTERM with unsaved builder work" 10
ls "$user" | grep -qix 'level1.dm' && fail "the level was saved on the way out"
echo "end-to-end: Alt+F4 asked about the builder's unsaved work, Escape kept it, SIGTERM ended the program at once"
