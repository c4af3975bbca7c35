#!/usr/bin/env bash
# Makes the demo's sounds from nothing: voices with espeak-ng, effects with sox.
# Run it from this folder; the results are committed, so the game needs neither tool.
set -euo pipefail
say() { espeak-ng -v en -s 150 -w "$1.tmp.wav" "$2" && sox "$1.tmp.wav" -r 22050 -c 1 -b 16 "$1" norm -9 && rm "$1.tmp.wav"; }
fx() { local out=$1; shift; sox -n -r 22050 -c 1 -b 16 "$out" "$@"; }

say welcome.wav "Welcome to Echo Caverns."
say choose.wav "Choose your difficulty."
say difficulty1.wav "Easy"
say difficulty2.wav "Normal"
say difficulty3.wav "Hard"
say yes.wav "Yes"
say no.wav "No"
say gameover.wav "Game over."
say stone.wav "Stone"
say east.wav "East"
say north.wav "North"
say west.wav "West"
say south.wav "South"

fx intro.wav synth 0.6 pluck C4 gain -12 fade 0 0.6 0.3
fx beep.wav synth 0.08 sine 880 gain -16
fx error.wav synth 0.25 square 220 gain -18
fx step.wav synth 0.07 brownnoise gain -12 fade 0 0.07 0.05
fx wallbump.wav synth 0.15 sine 70 synth 0.15 brownnoise mix gain -8 fade 0 0.15 0.1
fx hurt.wav synth 0.3 sawtooth 300-120 gain -14
fx open.wav synth 0.12 sine 500-900 gain -16
fx close.wav synth 0.12 sine 900-500 gain -16
fx throw.wav synth 0.2 whitenoise gain -10 fade 0 0.2 0.15
