# Sourced by the end-to-end tests that play the packed demo, after xvfb.sh and with $demo
# naming the packed demo and $work a scratch folder of their own.
#   demo_cleanup   -> ends what the test started (the program, the stand-in speech server,
#                     the X server) and removes $work; for the EXIT trap
#   fail <what>    -> says the failure with the end of the program's output and ends
#   prepare_demo   -> copies the demo into $work/game, its sound to the wave file
#                     $work/out.wav (wave), no speech server started by the program
#   start_demo     -> starts the demo, chooses Easy and returns once the level has started;
#                     sets engine_pid, and win (the main window)
#   quit_demo      -> asks to quit, answers yes, and fails unless the program ended with 0
engine_pid=""

demo_cleanup() {
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "${speech_pid:-}" ] && kill "$speech_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

prepare_demo() {
  cp -r "$demo" "$work/game"
  use_wave_output "$work"
  unset VORRIK_SPEECHD_AUTOSPAWN
  export ALWAVEOUT="$work/out.wav"
  wave=$work/out.wav
}

start_demo() {
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 30) || fail "no main window"
  sleep 6  # the introduction, then the title menu speaks its prompt
  # The digit chooses Easy; a key that lands while the prompt plays is swallowed, so it is
  # sent again (in the game 1 only takes the stone in hand).
  for _ in 1 2 3; do xdotool key --window "$win" 1; sleep 1; done
  sleep 4  # the level's start and its welcome
}

quit_demo() {
  xdotool key --window "$win" q  # "Quit the game?"
  sleep 2
  xdotool key --window "$win" Return  # yes
  for _ in $(seq 100); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$engine_pid" 2>/dev/null && fail "the quit did not end the program"
  local status=0
  wait "$engine_pid" || status=$?
  engine_pid=""
  [ "$status" = 0 ] || fail "exit status $status"
}
