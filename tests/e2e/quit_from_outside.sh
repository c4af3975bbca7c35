#!/usr/bin/env bash
# The real program ended from outside: SIGTERM, SIGINT and SIGHUP (its terminal closed)
# close it the way closing its window does (shutdown, temporary folder removed, exit status
# 0), and so does the X display going away under it; a SIGTERM while the help window or the
# sound help is open ends it the same way. SIGQUIT ends it at once, as that signal does,
# but not before its temporary folder is removed.
#   quit_from_outside.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do [ -f "$f" ] && tail -n 20 "$f"; done; exit 1; }

cp -r "$demo" "$work/game"
mkdir -p "$work/tmp"
use_null_output "$work"
export TMPDIR="$work/tmp"

# Starts the program and waits until its window is up and its temporary folder made.
run() {
  "$work/game/VorrikEngineP" > "$work/$1.log" 2>&1 &
  engine_pid=$!
  for _ in $(seq 300); do
    xwininfo -display "$display" -name "Echo Caverns" >/dev/null 2>&1 && break
    kill -0 "$engine_pid" 2>/dev/null || fail "$1: the program ended by itself"
    sleep 0.1
  done
  [ -n "$(ls -A "$work/tmp")" ] || fail "$1: no temporary folder"
  sleep 3  # into the introduction and the title menu
}

# Waits for the program to end by itself with exit status $2 (0 when not given).
ended() {
  program_ended "$1" 30 "${2:-0}"
  [ -z "$(ls -A "$work/tmp")" ] || fail "$1: temporary folder left: $(ls "$work/tmp")"
}

# Into a game, past the box that says no screen reader answers, and the key `$2` that
# opens a modal window of the game (sent again: a key that lands while a prompt plays is
# swallowed, and once the window is open it takes no notice of it).
open_in_game() {
  local win
  win=$(wait_window "Echo Caverns" 10) || fail "$1: no main window"
  close_error_boxes "$engine_pid"
  for _ in 1 2 3; do xdotool key --window "$win" 1; sleep 1; done
  sleep 3  # the level's start
  for _ in 1 2 3; do xdotool key --window "$win" "$2"; sleep 1; done
  stop_closing_boxes
}

for signal in TERM INT HUP; do
  run "sig$signal"
  kill -s "$signal" "$engine_pid"
  ended "SIG$signal"
done
ulimit -c 0  # the core that SIGQUIT leaves is of no use here
run sigQUIT
kill -s QUIT "$engine_pid"
ended SIGQUIT 131

for window in F1 F4; do
  run "window$window"
  open_in_game "window$window" "$window"
  kill -s TERM "$engine_pid"
  ended "SIGTERM in the window of $window"
done

# The display goes away under the running program.
run display
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
ended "display lost"
echo "ended from outside: SIGTERM, SIGINT, SIGHUP and a lost display each closed the program, also from the help window and the sound help; SIGQUIT ended it without leaving its temporary folder"
