#!/usr/bin/env bash
# The sighted display in the real SDL window under Xvfb: the window-drawing test of the
# engine's test program, run against a display of our own.
#   sighted_display.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
tests=$(dirname "$1")/engine_tests
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

for d in $(seq 131 170); do
  [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || { display=":$d"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xwininfo -root -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export SDL_NO_SIGNAL_HANDLERS=1 ALSOFT_DRIVERS=null VORRIK_XVFB_DISPLAY_TEST=1
# The X libraries keep a few allocations until exit.
export ASAN_OPTIONS=detect_leaks=0
unset VORRIK_HEADLESS
out=$("$tests" --gtest_filter='SightedDisplayWindowTest.*' 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q '\[  PASSED  \] 1 test' || { echo "$out"; echo "FAIL: the test did not run"; exit 1; }
echo "sighted display: marker drawn where the player stands"
