#!/usr/bin/env bash
# The sighted display in the real SDL window under Xvfb: the window-drawing test of the
# engine's test program, run against a display of our own.
#   sighted_display.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
tests=$(dirname "$1")/engine_tests
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# A display of our own.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
start_xvfb

export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export SDL_NO_SIGNAL_HANDLERS=1 ALSOFT_DRIVERS=null VORRIK_XVFB_DISPLAY_TEST=1
# The X libraries keep a few allocations until exit.
export ASAN_OPTIONS=detect_leaks=0
unset VORRIK_HEADLESS
out=$("$tests" --gtest_filter='SightedDisplayWindowTest.*' 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q '\[  PASSED  \] 1 test' || { echo "$out"; echo "FAIL: the test did not run"; exit 1; }
echo "sighted display: marker drawn where the player stands"
