#!/usr/bin/env bash
# Quitting the real program under Xvfb with unsaved work in the level builder (the demo in
# designer mode, its level 1 opened with Alt+L and a wall added): Alt+F4 asks whether to
# save, and Escape at the question keeps the program and the work; a SIGTERM then ends the
# program at once, with exit status 0, no question in its way and nothing saved.
#   builder_quit.sh <VorrikEngineP> <QelHelp>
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
fail() { echo "FAIL: $*"; ls -l "$user" 2>/dev/null || true; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/xvfb.sh"
source "$here/lib/designer.sh"
start_xvfb

cp -r "$demo" "$work/game"
use_wave_output "$work"
export ALWAVEOUT="$work/out.wav" VORRIK_DESIGNER=1
user=$work/data/game  # named after the program's folder

key() { xdotool key --window "$win" "$@"; }
alive() { kill -0 "$engine_pid" 2>/dev/null || fail "the program ended: $1"; }

start_designer

# Level 1 in the builder, a wall added and not saved.
key alt+l
sleep 0.8
xdotool type --window "$win" 1
key Return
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
for _ in $(seq 100); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$engine_pid" 2>/dev/null && fail "SIGTERM did not end the program with unsaved builder work"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
ls "$user" | grep -qix 'level1.dm' && fail "the level was saved on the way out"
echo "end-to-end: Alt+F4 asked about the builder's unsaved work, Escape kept it, SIGTERM ended the program at once"
