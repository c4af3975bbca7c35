#!/usr/bin/env bash
# Runs the benchmarks of an optimised build: the engine's own on the headless backend,
# then the real program's idle cost and key-to-sound time in a window of an Xvfb display.
#   run_benchmarks.sh [build folder]
# The build folder (default build/rel) is configured with -DCMAKE_BUILD_TYPE=Release
# -DVORRIK_BENCH=ON and built; extra arguments after it go to both benchmark programs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/rel}
shift || true
[ -x "$build/engine_bench" ] && [ -x "$build/platform_bench" ] ||
  { echo "no benchmark programs in $build: build it with -DVORRIK_BENCH=ON"; exit 1; }
"$build/engine_bench" --benchmark_counters_tabular=true "$@"

xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
source "$root/tests/e2e/lib/xvfb.sh"
start_xvfb
SDL_VIDEODRIVER=x11 "$build/platform_bench" --benchmark_counters_tabular=true "$@"
