# Sourced by the end-to-end tests that listen to the real program. OpenAL's wave driver
# writes its output in real time, so the size of the wave file when a key is sent marks
# where in the recording the key's answer begins. The file is 16-bit stereo at 44100 Hz.
#   wave_mark <wave file>            -> the byte offset to measure from
#   band_peak <wave file> <offset> <seconds> <low Hz> <high Hz>
#                                    -> the loudest tenth of a second of that stretch,
#                                       filtered to the band (RMS, full scale 1)
#   heard <what> <wave file> <offset> <seconds> <low> <high> <baseline offset>
#                                    -> fails unless the band is clearly louder in the
#                                       stretch than in as long a stretch at the baseline
#   heard_after <what> <wave file> <offset>
#                                    -> like heard for the voice band, from the offset on,
#                                       waiting (up to 12 s) for a voice that a busy machine
#                                       is slow to make; the baseline is the two seconds
#                                       before the offset
#   before <offset> <seconds>        -> the offset of the stretch just before
#   wait_quiet <wave file>           -> returns once the voice band has been quiet for
#                                       two seconds (at most 30 s), so that what comes
#                                       next can be heard against that quiet
#   keys_spoken <window> <wave file> <key>...
#                                    -> presses each key in the window once the voice
#                                       band is quiet; fails unless a voice answers each
readonly WAVE_BYTES_PER_SECOND=176400

wave_mark() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  echo $((size / 4 * 4))
}

band_peak() {
  local file=$1 offset=$2 seconds=$3 low=$4 high=$5
  local length
  length=$(awk -v s="$seconds" -v b=$WAVE_BYTES_PER_SECOND 'BEGIN { printf "%d", s * b / 4 * 4 }')
  dd if="$file" bs=65536 skip="$offset" count="$length" iflag=skip_bytes,count_bytes status=none |
    sox -t raw -r 44100 -e signed -b 16 -c 2 - -t raw -e signed -b 16 -c 1 - remix - \
      sinc "$low-$high" 2>/dev/null |
    od -An -v -t d2 -w2 |
    awk 'BEGIN { frame = 4410 }
         { sum += $1 * $1; if (++n == frame) { r = sqrt(sum / n) / 32768; if (r > peak) peak = r; sum = 0; n = 0 } }
         END { printf "%.6f\n", peak }'
}

# Heard when the band's loudest tenth of a second in the stretch reaches 0.004 and three
# times that of the baseline stretch, which lies before the event and holds only the
# level's own sounds.
heard() {
  local what=$1 file=$2 offset=$3 seconds=$4 low=$5 high=$6 baseline=$7
  local got base
  got=$(band_peak "$file" "$offset" "$seconds" "$low" "$high")
  base=$(band_peak "$file" "$baseline" "$seconds" "$low" "$high")
  echo "  $what: band $low-$high Hz peak $got against $base before"
  awk -v g="$got" -v b="$base" 'BEGIN { exit !(g >= 0.004 && g >= 3 * b) }' ||
    { echo "FAIL: $what was not heard"; return 1; }
}

# The offset of the stretch of `seconds` just before `offset`.
before() { echo $(($1 - $(awk -v s="$2" -v b=$WAVE_BYTES_PER_SECOND 'BEGIN { printf "%d", s * b / 4 * 4 }'))); }

# Waits (up to 30 s) until the last two seconds of wave file $1 hold no voice: what came
# before has been said, and the stretch serves as the baseline of the next check.
wait_quiet() {
  for _ in $(seq 60); do
    local end
    end=$(wave_mark "$1")
    if [ "$end" -gt $((3 * WAVE_BYTES_PER_SECOND)) ]; then
      awk -v p="$(band_peak "$1" "$(before "$end" 2)" 2 300 3400)" 'BEGIN { exit !(p < 0.004) }' && return 0
    fi
    sleep 0.5
  done
}

# The voice band heard from offset $3 of wave file $2 on, against the two seconds before it;
# a long text takes the synthesizer a while on a busy machine, so the stretch grows until
# the voice is there or 12 seconds have passed.
heard_after() {
  local what=$1 file=$2 offset=$3 base got seconds
  base=$(band_peak "$file" "$(before "$offset" 2)" 2 300 3400)
  for _ in $(seq 24); do
    sleep 0.5
    seconds=$(awk -v e="$(wave_mark "$file")" -v o="$offset" -v b=$WAVE_BYTES_PER_SECOND \
      'BEGIN { printf "%.2f", (e - o) / b }')
    got=$(band_peak "$file" "$offset" "$seconds" 300 3400)
    awk -v g="$got" -v b="$base" 'BEGIN { exit !(g >= 0.004 && g >= 3 * b) }' && break
  done
  echo "  $what: band 300-3400 Hz peak $got against $base before"
  awk -v g="$got" -v b="$base" 'BEGIN { exit !(g >= 0.004 && g >= 3 * b) }' ||
    { echo "FAIL: $what was not heard"; return 1; }
}

keys_spoken() {
  local win=$1 file=$2 key mark
  shift 2
  for key in "$@"; do
    wait_quiet "$file"
    mark=$(wave_mark "$file")
    xdotool key --window "$win" "$key"
    heard_after "speech after $key" "$file" "$mark" || return 1
  done
}
