#!/usr/bin/env bash
# A level whose start chain never ends by itself (its rows join a text to itself, over and
# over, a row linked back to them) holds the real program at the level start; SIGTERM
# still ends the program while the chain runs, as it does between two turns of the game
# loop (shutdown, temporary folder removed, exit status 0).
#   runaway_chain.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
engine=$1
build=$(dirname "$engine")
here=$(dirname "${BASH_SOURCE[0]}")
source_game=$here/../../games/demo
work=$(mktemp -d)
xvfb_pid=""
engine_pid=""
watcher_pid=""
cleanup() {
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

source "$here/lib/xvfb.sh"

# The demo with a level 1 whose start chain spins: the chain of the label Start is replaced.
cp -r "$source_game" "$work/src"
# Its first row writes a setting, so that the test sees the chain begin.
awk '/^Start:/ { print "Start:"; print "EXECUTEFUNCTION SAVEREGISTRY SPINNING 1";
                 print "CALC VAR1 = \"spin\""; print "Grow:";
                 print "CALC VAR1 \\ VAR1"; print "GOTO Grow"; skip = 1; next }
     skip && /^EXIT/ { skip = 0; next }
     !skip' "$source_game/source/Script1.txt" > "$work/src/source/Script1.txt"
grep -q "GOTO Grow" "$work/src/source/Script1.txt" || fail "no start label in the demo's script"
"$build/vorrik_make_level" "$work/src" "$work/src/source/level1.lvl" "$work/src/level1.txt" \
  > "$work/make.log" 2>&1 || { cat "$work/make.log"; fail "the level was not made"; }
"$build/vorrik_pack" "$work/src" "$work/game" > "$work/pack.log" 2>&1 ||
  { cat "$work/pack.log"; fail "the game was not packed"; }
cp "$engine" "$work/game/"
mkdir -p "$work/tmp"

start_xvfb
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export ASAN_OPTIONS=detect_leaks=0
unset VORRIK_HEADLESS

"$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
win=$(wait_window "Echo Caverns" 30) || fail "no main window"
[ -n "$(ls -A "$work/tmp")" ] || fail "no temporary folder"
# Without a screen reader, setting up speech tells so in a box; Enter closes it.
( while kill -0 "$engine_pid" 2>/dev/null; do
    box=$(xwininfo -display "$display" -name "Error! " 2>/dev/null | awk '/Window id:/ {print $4}' | tail -n 1)
    [ -n "$box" ] && xdotool key --window "$box" Return 2>/dev/null
    sleep 0.3
  done ) &
watcher_pid=$!
sleep 6  # the introduction, then the title menu
# The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
# sent until the level has started and its chain has written the setting.
spinning=0
for _ in $(seq 30); do
  kill -0 "$engine_pid" 2>/dev/null || fail "the program ended by itself"
  grep -qs SPINNING "$work/config/game/settings.ini" && { spinning=1; break; }
  xdotool key --window "$win" 1 2>/dev/null || true
  sleep 2
done
[ "$spinning" = 1 ] || fail "the start chain never began"
sleep 1
kill -s TERM "$engine_pid"
for _ in $(seq 300); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$engine_pid" 2>/dev/null && fail "still running 30 seconds after SIGTERM"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls "$work/tmp")"
# The chain ends only at the row budget, which would be logged: the program ended inside it.
if grep -rqs "Endless trigger chain" "$work/data"; then fail "the chain ended before SIGTERM"; fi
echo "a start chain that never ends gave way to SIGTERM"
