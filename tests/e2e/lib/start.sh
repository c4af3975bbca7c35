# Sourced first by every end-to-end test, with the test's own arguments in force
# (<VorrikEngineP> <QelHelp>): strict mode, the names below, a display of the test's own
# (lib/xvfb.sh) and, on exit, the end of whatever the test started.
#   engine, viewer   -> the two programs; build, the folder they were built in; demo, the
#                       packed demo there
#   here             -> the folder of the end-to-end tests
#   work             -> a scratch folder of the test's own, removed at the end
#   engine_pid, watcher_pid, speech_pid, xvfb_pid
#                    -> set by what starts each; the end stops each one still set, and
#                       then calls stop_also when the test defines it
#   fail <what>      -> says the failure with the end of $work/run.log and ends the test
#   prepare_demo     -> copies the demo into $work/game, its sound to the wave file
#                       $work/out.wav (wave), no speech server started by the program
#   program_ended <what> <seconds> [status]
#                    -> waits up to <seconds> for the program (engine_pid) to end; fails
#                       unless it ended with that exit status (0 when none is given)
set -euo pipefail
engine=$1
viewer=${2:-}
build=$(cd "$(dirname "$engine")" && pwd)
demo=$build/demo
here=$(dirname "$(dirname "${BASH_SOURCE[0]}")")
work=$(mktemp -d)
engine_pid=""
watcher_pid=""
speech_pid=""
xvfb_pid=""

stop_started() {
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$speech_pid" ] && kill "$speech_pid" 2>/dev/null || true
  declare -F stop_also >/dev/null && stop_also
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_started EXIT

fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

prepare_demo() {
  cp -r "$demo" "$work/game"
  use_wave_output "$work"
  unset VORRIK_SPEECHD_AUTOSPAWN
  export ALWAVEOUT="$work/out.wav"
  wave=$work/out.wav
}

program_ended() {
  local what=$1 tenths=$(($2 * 10)) expected=${3:-0} status=0
  for _ in $(seq "$tenths"); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$engine_pid" 2>/dev/null && fail "$what: still running after $2 s"
  wait "$engine_pid" || status=$?
  engine_pid=""
  [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected"
}

source "$here/lib/xvfb.sh"
start_xvfb
