#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the demo game ("play") or
# runs the whole test suite ("test") in a sanitized and in an optimised build. Safe to
# run again: installing is skipped when every package is present.
# JOBS=n sets the number of build jobs (and of test jobs), by default one per core.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake make pkg-config
  libopenal-dev libvorbis-dev libmpg123-dev libsndfile1-dev
  libespeak-ng-dev espeak-ng-data libspeechd-dev
  libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps netpbm xfonts-base sox libsox-fmt-mp3 lame vorbis-tools espeak-ng)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a whole number above 0, not \"$jobs\"" >&2; exit 2; }

case "${1:-}" in
  play)
    install_missing
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORRIK_TESTS=OFF >/dev/null
    # The demo with the engine and the help viewer beside it, and the tools that the
    # README's "How to build a game" runs.
    cmake --build build/release -j"$jobs" --target demo_game VorrikEngineP QelHelp vorrik_make_level vorrik_pack
    exec build/release/demo/VorrikEngineP
    ;;
  test)
    install_missing
    # The whole suite twice: with the sanitizers, which catch memory and undefined
    # behaviour faults, and optimised as players run the engine, which shows faults that
    # only optimisation brings out.
    # A failure in the first still lets the second run; the exit status tells of both.
    status=0
    cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVORRIK_SANITIZE=ON -DVORRIK_BENCH=ON >/dev/null
    cmake --build build/test -j"$jobs"
    (cd build/test && ctest --output-on-failure -j"$jobs") || status=1
    cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/test-release -j"$jobs"
    (cd build/test-release && ctest --output-on-failure -j"$jobs") || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
