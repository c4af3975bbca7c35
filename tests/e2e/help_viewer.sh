#!/usr/bin/env bash
# The help viewer under Xvfb, with OpenAL rendering its speech (the synthesizer: no speech
# server runs) into wave files:
# - started under two names, it opens its window "HELP" over the help file QEL.TXT of its
#   own folder, reads the first entry out and ends on Escape;
# - started from the packed demo by its packed name ECHOHelp, it shows the demo's help and
#   answers each Down and Enter with speech;
# - with a screen reader (a stand-in speech server that writes down what it is given),
#   the demo's first topic is read a line at a time as Up, Home, Down and End move the
#   caret;
# - started where its help file is missing, its box is heard whole, and it ends with a
#   failure after Enter;
# - started before its X server answers, it waits for the server and opens its window;
# - started with no window system named at all, it ends at once with the reason.
#   help_viewer.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source "$here/lib/sound_marks.sh"
source "$here/lib/speech_texts.sh"
viewer_pid=""
late_pid=""  # an X server of its own, started after the viewer
stop_also() {
  [ -n "$viewer_pid" ] && kill -9 "$viewer_pid" 2>/dev/null || true
  [ -n "$late_pid" ] && kill "$late_pid" 2>/dev/null || true
}
use_wave_output "$work"
unset VORRIK_SPEECHD_AUTOSPAWN

# Starts program $1 from the root folder, its speech going to $2.wav and its output to
# $2.log, and waits for its window (win).
start_viewer() {
  export ALWAVEOUT="$work/$2.wav"
  log="$work/$2.log"
  (cd / && exec "$1") > "$log" 2>&1 &
  viewer_pid=$!
  if ! win=$(wait_window "HELP" 30); then
    cat "$log"
    kill -0 "$viewer_pid" 2>/dev/null && fail "$2: no help window after 30 s"
    status=0
    wait "$viewer_pid" || status=$?
    viewer_pid=""
    fail "$2: ended with status $status before its window showed"
  fi
}

# Waits until the program's first words are in the output, as long as a busy machine needs.
wait_for_speech() {
  for _ in $(seq 60); do
    [ "$(wave_rms "$ALWAVEOUT")" != 0 ] && return 0
    sleep 0.5
  done
  fail "nothing was spoken into $ALWAVEOUT"
}

# Ends the program with key $1 and checks its exit status against $2.
end_viewer() {
  key_until_gone "$viewer_pid" "$win" "$1" 20 || fail "$1 did not end the viewer"
  status=0
  wait "$viewer_pid" || status=$?
  viewer_pid=""
  [ "$status" = "$2" ] || { cat "$log"; fail "exit status $status, not $2"; }
}

# Seconds of the recording so far in which the voice band is heard (tenths of a second
# whose RMS reaches 0.004).
voiced_seconds() {
  tail -c +1000 "$1" |
    sox -t raw -r 44100 -e signed -b 16 -c 2 - -t raw -e signed -b 16 -c 1 - remix - \
      sinc 300-3400 2>/dev/null |
    od -An -v -t d2 -w2 |
    awk '{ sum += $1 * $1; if (++n == 4410) { if (sqrt(sum / n) / 32768 >= 0.004) v++; sum = 0; n = 0 } }
         END { printf "%.1f\n", v / 10 }'
}

mkdir -p "$work/app"
printf '+1 Getting started\r\n++1.1 Keys\r\nThe arrows walk.\r\n+2 More\r\n' > "$work/app/QEL.TXT"
for name in qelhelp QelHelp2; do
  cp "$viewer" "$work/app/$name"
  start_viewer "$work/app/$name" "$name"
  wait_for_speech
  end_viewer Escape 0
  echo "help viewer $name: shown, spoken (RMS $(wave_rms "$ALWAVEOUT")), closed by Escape"
done

# The packed demo: its viewer is installed under the game's code.
cp -r "$demo" "$work/demo"
[ -x "$work/demo/ECHOHelp" ] || fail "the packed demo has no ECHOHelp: $(ls "$work/demo" | grep -iv '\.wav$' | tr '\n' ' ')"
start_viewer "$work/demo/ECHOHelp" echo
wait_for_speech
sleep 1  # the caption and the first row are being said
keys_spoken "$win" "$ALWAVEOUT" Down Return Return
end_viewer Escape 0
echo "help viewer ECHOHelp: the demo's help shown and each key answered"

# The same with a screen reader: each key in a topic is answered by the line the caret
# reaches. The heading opens, then the first topic, whose first block is read with the
# caret on its last line.
topic_lines "$work/demo/ECHO.txt" 1.1
start_speech_server "$work"
start_viewer "$work/demo/ECHOHelp" reader
wait_said "1 Playing Echo Caverns" 0 30 || fail "the first row was not said"
keys_say_lines "$win" "Return:" "Return:" "Up:$((caret - 1))" "Up:$((caret - 2))" "Home:0" \
  "Down:1" "End:$last" || fail "the topic's lines were not said"
end_viewer Escape 0
stop_speech_server
echo "help viewer ECHOHelp with a screen reader: Up, Home, Down and End read the topic's lines"

# No help file beside it: the box's title and text are heard, not cut off by its button.
mkdir -p "$work/nohelp"
cp "$work/demo/ECHOHelp" "$work/nohelp/"
start_viewer "$work/nohelp/ECHOHelp" nohelp
wait_for_speech
last=0
for _ in $(seq 40); do  # until the voice has been quiet for two seconds
  sleep 2
  now=$(voiced_seconds "$ALWAVEOUT")
  [ "$now" = "$last" ] && break
  last=$now
done
awk -v v="$last" 'BEGIN { exit !(v >= 3) }' || fail "the missing-file box was heard for only $last s"
end_viewer Return 1
echo "help viewer without its file: the box was heard for $last s, Enter ended it"

# No display named, X or Wayland: nothing to wait for, so the viewer says why and ends at once.
ends_without_display "help viewer" "$work/app/qelhelp" 2

# An X server that answers only a moment after the viewer starts (a display still starting
# or too busy to take a new connection): the viewer waits for it and opens its window there.
late=""
for n in $(seq 150 250); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { late=$n; break; }
done
[ -n "$late" ] || fail "no free display number for the late server"
export DISPLAY=":$late" ALWAVEOUT="$work/late.wav"
display=$DISPLAY
log=$work/late.log
(cd / && exec "$work/app/qelhelp") > "$log" 2>&1 &
viewer_pid=$!
sleep 0.3
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
late_pid=$!
if ! win=$(wait_window "HELP" 30); then
  cat "$log"
  fail "no help window on a server that answered after the viewer started"
fi
end_viewer Escape 0
echo "help viewer started before its X server: the window opened once the server answered"
