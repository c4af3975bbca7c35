# Sourced after lib/start.sh by the end-to-end tests of the level builder: the demo prepared
# in $work/game (prepare_demo), run in designer mode under the test's display.
#   user             -> the program's user folder, which a failure lists
#   key <key>...     -> presses keys in the main window (win)
#   type_answer <text> -> types the text into the question asked and presses Enter
#   alive <when>     -> fails unless the program still runs
#   box_up           -> whether a box is up
#   start_designer   -> starts the program and plays into level 1 (below)
# The recording's marks, unless the test has them already.
[ -n "${WAVE_BYTES_PER_SECOND:-}" ] || source "$here/lib/sound_marks.sh"
declare -F choose_easy >/dev/null || source "$here/lib/quiet_marks.sh"
export VORRIK_DESIGNER=1
user=$work/data/game  # named after the program's folder

fail() { echo "FAIL: $*"; ls -l "$user" 2>/dev/null || true; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

key() { xdotool key --window "$win" "$@"; }
type_answer() { xdotool type --window "$win" "$1"; key Return; }
alive() { kill -0 "$engine_pid" 2>/dev/null || fail "the program ended: $1"; }

# Whether a box is up: its dark blue panel below the title labels.
box_up() {
  local mean
  mean=$(xwd -root -display "$display" -silent | xwdtopnm 2>/dev/null |
    pamcut -left 300 -top 380 -width 700 -height 120 | pamsumm -mean -brief -normalize)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }'
}

# Starts the program (its output in $work/run.log; sets engine_pid and win), closes
# start-up's boxes as they come and chooses Easy in the title menu; returns once the
# level has started.
start_designer() {
  "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
  engine_pid=$!
  win=$(wait_window "Echo Caverns" 60) || fail "no main window"
  # Start-up's boxes (no screen reader; the definition's warnings, shown in designer mode)
  # are closed as they come, then the introduction and the title menu's prompt play.
  local seen=0 calm=0
  for _ in $(seq 60); do
    if box_up; then
      xdotool key --window "$win" Return
      seen=$((seen + 1))
      calm=0
    elif [ "$seen" -gt 0 ]; then
      calm=$((calm + 1))
      [ "$calm" -ge 3 ] && break
    fi
    sleep 0.5
  done
  [ "$seen" -gt 0 ] || fail "start-up showed no box in designer mode"
  choose_easy "$wave" "$win"
}
