#!/usr/bin/env bash
# The programs where no window reaches the player:
# - a DISPLAY that names no server that answers (a stale one after ssh or a restart of X),
#   with SDL left to choose its driver: each program tries the display for a few seconds,
#   then says why and ends with status 1, its temporary folder removed, rather than run
#   on SDL's off-screen fallback, where no key reaches it;
# - VORRIK_HEADLESS=1, no window at all: SIGTERM, SIGINT and SIGHUP end the engine as they
#   end it with a window, with status 0 and its temporary folder removed.
#   window_goes_nowhere.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"

cp -r "$demo" "$work/game"
use_null_output "$work"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

stale=""
for n in $(seq 97 250); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { stale=$n; break; }
done
[ -n "$stale" ] || fail "no free display number"

for program in "$work/game/VorrikEngineP" "$viewer"; do
  what=$(basename "$program")
  start=$(date +%s.%N)
  status=0
  (cd / && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=":$stale" timeout 60 "$program") \
    > "$work/run.log" 2>&1 || status=$?
  took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  [ "$status" = 1 ] || fail "$what, stale display :$stale: exit status $status, not 1"
  grep -qF "The window system could not be reached: the display named does not answer (DISPLAY=:$stale)" \
    "$work/run.log" || fail "$what, stale display :$stale: no reason given"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$what, stale display: temporary folder left: $(ls "$TMPDIR")"
  # Bounded loosely: a program that waits for a key that never comes would run until killed.
  awk -v t="$took" 'BEGIN { exit !(t <= 20) }' || fail "$what, stale display: ended after $took s"
  echo "$what with a stale display: ended in $took s with the reason"
done

for signal in TERM INT HUP; do
  VORRIK_HEADLESS=1 "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  for _ in $(seq 600); do [ -n "$(ls -A "$TMPDIR")" ] && break; sleep 0.05; done
  [ -n "$(ls -A "$TMPDIR")" ] || fail "headless: no temporary folder"
  sleep 2  # into the title menu
  kill -0 "$engine_pid" 2>/dev/null || fail "headless: the program ended by itself"
  start=$(date +%s.%N)
  kill -s "$signal" "$engine_pid"
  program_ended "headless SIG$signal" 30 0
  took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  [ -z "$(ls -A "$TMPDIR")" ] || fail "headless SIG$signal: temporary folder left: $(ls "$TMPDIR")"
  echo "headless, SIG$signal: ended in $took s with status 0, its temporary folder removed"
done
