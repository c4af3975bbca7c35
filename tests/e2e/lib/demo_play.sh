# Sourced after lib/start.sh by the end-to-end tests that play the demo prepared in
# $work/game (prepare_demo).
#   run_demo       -> starts the demo (its output in $work/run.log) and returns once its main
#                     window is up; sets engine_pid, and win (the main window)
#   start_demo     -> runs the demo, chooses Easy and returns once the level has started
#   quit_demo      -> asks to quit, answers yes, and fails unless the program ended with 0

run_demo() {
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 30) || fail "no main window"
}

start_demo() {
  run_demo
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
  program_ended "the quit" 10
}
