#!/usr/bin/env bash
# The real program under Xvfb with a link to /dev/zero in the place of one of its files:
# - game.id: start-up ends at once with its fatal box, which names the file and why, and
#   Enter ends the program with exit status 1;
# - the first level's file: the game started from the title menu ends the same way;
# - game.id again, with SIGTERM as soon as start-up has made its temporary folder: the
#   program ends within seconds all the same, the folder removed.
# Its memory stays small throughout. What the boxes say is taken from a stand-in speech
# server.
#   files_in_the_way.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/speech_texts.sh"
prepare_demo
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
start_speech_server "$work"
cp -r "$work/game" "$work/demo"

# Keeps the largest resident memory of the program in MB in $work/peak while it runs.
watch_memory() {
  echo 0 > "$work/peak"
  ( peak=0
    while kill -0 "$1" 2>/dev/null; do
      kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0)
      [ $((${kb:-0} / 1024)) -gt "$peak" ] && { peak=$((${kb:-0} / 1024)); echo "$peak" > "$work/peak"; }
      sleep 0.05
    done ) &
  memory_pid=$!
}

# Fails unless the program's memory stayed under 1 GB: a sanitized build takes a few
# hundred MB of its own; a read without end takes a GB in a few seconds.
small_memory() {
  # The watcher's last look may still be writing the peak.
  wait "$memory_pid" 2>/dev/null || true
  [ "$(cat "$work/peak")" -lt 1024 ] || fail "$1: the program took $(cat "$work/peak") MB"
}

# Starts the demo with file $1 of its folder a link to /dev/zero.
start_with_zero() {
  rm -rf "$work/game"
  cp -r "$work/demo" "$work/game"
  rm -f "$work/game/$1"
  ln -s /dev/zero "$work/game/$1"
  : > "$spoken"
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  watch_memory "$engine_pid"
}

# Waits until one text said holds every argument.
heard() {
  for _ in $(seq 100); do
    local all=1
    for word in "$@"; do grep -qF -- "$word" "$spoken" || all=0; done
    [ "$all" = 1 ] && return 0
    sleep 0.1
  done
  echo "said: $(tr '\n' '|' < "$spoken")"
  return 1
}

# Waits for the program to end within $1 seconds; fails ($3 the case) unless with status
# $2 and its temporary folder removed.
ended() {
  program_ended "$3" "$1" "$2"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$3: temporary folder left: $(ls "$TMPDIR")"
}

# game.id: the fatal box, in a window of its own, at once.
start_with_zero game.id
box=$(wait_window "Fatal Error! " 60) || fail "game.id: no fatal box"
heard "Error finding/reading game.id file." "game/game.id" "Not a regular file (a device)" ||
  fail "game.id: the box does not say which file and why"
key_until_gone "$engine_pid" "$box" Return 10 || fail "game.id: Enter did not end the program"
ended 10 1 "game.id"
small_memory "game.id"
idPeak=$(cat "$work/peak")

# The first level: the title menu starts the game, and the level's load ends it. Its box
# is drawn in the main window, and known by what it says.
start_with_zero ECHOlevel1.dm
win=$(wait_window "Echo Caverns" 60) || fail "level: no main window"
for _ in $(seq 30); do
  kill -0 "$engine_pid" 2>/dev/null || fail "level: the program ended without its box"
  grep -qF "Error in file load." "$spoken" && break
  xdotool key --window "$win" 1 2>/dev/null || true
  sleep 2
done
heard "Error in file load." "ECHOlevel1.dm" "Not a regular file (a device)" ||
  fail "level: the box does not say which file and why"
key_until_gone "$engine_pid" "$win" Return 10 || fail "level: Enter did not end the program"
ended 10 1 "level"
small_memory "level"

# SIGTERM during start-up, as soon as the temporary folder is there.
start_with_zero game.id
for _ in $(seq 600); do [ -n "$(ls -A "$TMPDIR")" ] && break; sleep 0.05; done
[ -n "$(ls -A "$TMPDIR")" ] || fail "SIGTERM: no temporary folder"
kill -s TERM "$engine_pid"
ended 10 1 "SIGTERM during start-up"
small_memory "SIGTERM during start-up"
echo "files in the way: game.id and a level linked to /dev/zero end with their boxes and status 1 (peak ${idPeak} MB); SIGTERM during start-up ends the program"
