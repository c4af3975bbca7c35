#!/usr/bin/env bash
# The sighted display in the real SDL window under Xvfb: the window-drawing test of the
# engine's test program, run against a display of our own.
#   sighted_display.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
tests=$build/engine_tests

# The X libraries keep a few allocations until exit, which use_null_output lets pass.
use_null_output "$work"
export VORRIK_XVFB_DISPLAY_TEST=1
out=$("$tests" --gtest_filter='SightedDisplayWindowTest.*' 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q '\[  PASSED  \] 1 test' || { echo "$out"; echo "FAIL: the test did not run"; exit 1; }
echo "sighted display: marker drawn where the player stands"
