# Sourced after sound_marks.sh by the end-to-end tests that press a key only once what
# answered the key before it has been heard out, and measure the answer against that quiet.
#   until_quiet <wave file>          -> waits (at most eight seconds) until the last half
#                                       second holds only a level's quiet ambience; its
#                                       loudest tenth of a second (150 Hz to 6 kHz) is left
#                                       in $quiet
#   recorded <wave file> <mark> <seconds>
#                                    -> waits until the recording reaches that far
#   choose_easy <wave file> <window>  -> after the introduction, chooses Easy in the title
#                                       menu and waits until the level's welcome is heard out
#   louder <what> <peak> <quiet peak> -> fails unless the peak clearly stands out
#   heard_after_quiet <what> <wave file> <mark> <seconds> <low> <high>
#                                    -> fails unless the band is clearly louder in the
#                                       stretch from the mark (waited for while the
#                                       recording runs behind) than in the half second
#                                       before it

# Answers to earlier keys have ended once 150 Hz to 6 kHz stays below 0.01 for half a
# second: a level's loops stay below it, voices and effects rise far above.
quiet=0
until_quiet() {
  local at half=$((WAVE_BYTES_PER_SECOND / 2))
  for _ in $(seq 26); do
    sleep 0.3
    at=$(($(wave_mark "$1") - half))
    ((at >= 0)) || continue
    quiet=$(band_peak "$1" "$at" 0.5 150 6000)
    awk -v l="$quiet" 'BEGIN { exit !(l < 0.01) }' && return 0
  done
  echo "  (still not quiet: $quiet)" >&2
}

# On a busy machine the recording runs behind the clock: waits (at most twenty seconds)
# until it holds `seconds` from the mark.
recorded() {
  local end
  end=$(($2 + $(awk -v s="$3" -v b=$WAVE_BYTES_PER_SECOND 'BEGIN { printf "%d", s * b }')))
  for _ in $(seq 100); do (($(wave_mark "$1") >= end)) && return 0; sleep 0.2; done
}

heard_after_quiet() {
  local what=$1 file=$2 mark=$3 seconds=$4 low=$5 high=$6 half=$((WAVE_BYTES_PER_SECOND / 2))
  local got base
  recorded "$file" "$mark" "$seconds"
  got=$(band_peak "$file" "$mark" "$seconds" "$low" "$high")
  base=$(band_peak "$file" $((mark < half ? 0 : mark - half)) 0.5 "$low" "$high")
  louder "$what (band $low-$high Hz)" "$got" "$base"
}

# Fails unless peak $2 is clearly louder than the quiet peak $3.
louder() {
  echo "  $1: peak $2 against $3 in the quiet"
  awk -v g="$2" -v b="$3" 'BEGIN { exit !(g >= 0.004 && g >= 3 * b) }' ||
    { echo "FAIL: $1 was not heard"; return 1; }
}

# The digit chooses Easy at once, but one that lands while the menu's prompt plays is
# swallowed: it is sent four times, a second and a half of the recording apart (in the
# level 1 only takes the stone in hand). The introduction and the prompt fill the first
# seconds of the recording.
choose_easy() {
  local at
  recorded "$1" 0 6
  for _ in 1 2 3 4; do
    at=$(wave_mark "$1")
    xdotool key --window "$2" 1
    recorded "$1" "$at" 1.5
  done
  until_quiet "$1"
}
