#!/usr/bin/env bash
# A level whose start chain never ends by itself holds the real program at the level start;
# SIGTERM still ends the program within a few seconds while the chain runs, as it does
# between two turns of the game loop (shutdown, temporary folder removed, exit status 0),
# however slow the chain's rows are:
# - a chain that joins a text to itself, over and over (many quick rows);
# - a chain that writes the settings store on every row;
# - the same with a store that already holds nearly as much as it may;
# - a chain that makes a re-entry save on every row.
#   runaway_chain.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source_game=$here/../../games/demo
log=""
fail() { echo "FAIL: $*"; [ -n "$log" ] && tail -n 20 "$log" 2>/dev/null; exit 1; }

# Seconds a busy machine (the sanitized build on two cores) may take from SIGTERM to the end.
limit=5

use_null_output "$work"

# The demo packed into $work/$1/game with a level 1 whose start chain is replaced by the
# lines of $2. The chain's first row writes a setting, so that the test sees it begin.
make_game() {
  local dir=$work/$1
  mkdir -p "$dir/tmp"
  cp -r "$source_game" "$dir/src"
  BODY="EXECUTEFUNCTION SAVEREGISTRY SPINNING 1"$'\n'"$2" awk '
       /^Start:/ { print "Start:"; print ENVIRON["BODY"]; skip = 1; next }
       skip && /^EXIT/ { skip = 0; next }
       !skip' "$source_game/source/Script1.txt" > "$dir/src/source/Script1.txt"
  grep -q "SPINNING" "$dir/src/source/Script1.txt" || fail "$1: no start label in the demo's script"
  "$build/vorrik_make_level" "$dir/src" "$dir/src/source/level1.lvl" "$dir/src/level1.txt" \
    > "$dir/make.log" 2>&1 || { cat "$dir/make.log"; fail "$1: the level was not made"; }
  "$build/vorrik_pack" "$dir/src" "$dir/game" > "$dir/pack.log" 2>&1 ||
    { cat "$dir/pack.log"; fail "$1: the game was not packed"; }
  cp "$engine" "$dir/game/"
}

# Runs the game of case $1 into its spinning start chain, ends it with SIGTERM and checks
# how and how soon it ended.
run_case() {
  local dir=$work/$1 store=$work/$1/config/game/settings.ini win spinning start end status
  log=$dir/run.log
  XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" TMPDIR="$dir/tmp" \
    "$dir/game/VorrikEngineP" > "$log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 30) || fail "$1: no main window"
  [ -n "$(ls -A "$dir/tmp")" ] || fail "$1: no temporary folder"
  # Without a screen reader, setting up speech tells so in a box; Enter closes it.
  close_error_boxes "$engine_pid"
  sleep 6  # the introduction, then the title menu
  # The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
  # sent until the level has started and its chain has written the setting.
  spinning=0
  for _ in $(seq 30); do
    kill -0 "$engine_pid" 2>/dev/null || fail "$1: the program ended by itself"
    grep -qs SPINNING "$store" && { spinning=1; break; }
    xdotool key --window "$win" 1 2>/dev/null || true
    sleep 2
  done
  [ "$spinning" = 1 ] || fail "$1: the start chain never began"
  sleep 1
  start=$(date +%s.%N)
  kill -s TERM "$engine_pid"
  for _ in $(seq 600); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.05; done
  end=$(date +%s.%N)
  kill -0 "$engine_pid" 2>/dev/null && fail "$1: still running 30 seconds after SIGTERM"
  status=0
  wait "$engine_pid" || status=$?
  engine_pid=""
  stop_closing_boxes
  local took
  took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
  echo "$1: ended $took s after SIGTERM"
  awk -v t="$took" -v l="$limit" 'BEGIN { exit !(t <= l) }' ||
    fail "$1: ended $took s after SIGTERM, more than $limit s"
  [ "$status" = 0 ] || fail "$1: exit status $status"
  [ -z "$(ls -A "$dir/tmp")" ] || fail "$1: temporary folder left: $(ls "$dir/tmp")"
  # The chain ends only at the row budget, which would be logged: the program ended inside it.
  if grep -rqs "Endless trigger chain" "$dir/data"; then fail "$1: the chain ended before SIGTERM"; fi
}

make_game text 'CALC VAR1 = "spin"
Grow:
CALC VAR1 \ VAR1
GOTO Grow'
make_game store 'Spin:
EXECUTEFUNCTION SAVEREGISTRY SPINNING 2
GOTO Spin'
cp -r "$work/store" "$work/fullstore"
make_game reentry 'Spin:
SAVELEVEL REENTRY
GOTO Spin'

# Nearly four megabytes in the store before the game starts: 120 values of 32,768 letters.
mkdir -p "$work/fullstore/config/game"
awk 'BEGIN { v = "x"; while (length(v) < 32768) v = v v; print "[Echo Caverns/UserSettings]"
             for (i = 1; i <= 120; i++) print "FILL" i "=" v }' > "$work/fullstore/config/game/settings.ini"

for name in text store fullstore reentry; do run_case "$name"; done
echo "start chains that never end gave way to SIGTERM within $limit s, quick rows or slow"
