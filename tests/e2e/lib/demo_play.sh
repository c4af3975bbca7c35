# Sourced after lib/start.sh by the end-to-end tests that play the demo prepared in
# $work/game (prepare_demo), with the recording's marks it paces its keys by.
#   run_demo       -> starts the demo (its output in $work/run.log) and returns once its main
#                     window is up; sets engine_pid, and win (the main window)
#   start_demo     -> runs the demo, chooses Easy (paced by the recording, so that a busy
#                     machine's slow introduction swallows no key) and returns once the
#                     level's welcome is heard out
#   quit_demo      -> asks to quit, answers yes, and fails unless the program ended with 0

# The recording's marks, unless the test has them already.
[ -n "${WAVE_BYTES_PER_SECOND:-}" ] || source "$here/lib/sound_marks.sh"
declare -F choose_easy >/dev/null || source "$here/lib/quiet_marks.sh"

run_demo() {
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 30) || fail "no main window"
}

start_demo() {
  run_demo
  choose_easy "$wave" "$win"
}

quit_demo() {
  xdotool key --window "$win" q  # "Quit the game?"
  sleep 2
  # Yes; a key that lands before the question is up is sent again.
  key_until_gone "$engine_pid" "$win" Return 10 || fail "the quit did not end the program"
  program_ended "the quit" 0
}
