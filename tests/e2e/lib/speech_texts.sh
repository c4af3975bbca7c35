# Sourced by the end-to-end tests that read what the program said: a stand-in speech server
# (ssip_stand_in, built beside the program) listens on the socket that SPEECHD_ADDRESS
# names, answers as speech-dispatcher does and writes every text it is given to speak to
# a file, one a line. What a game says with its recorded voices does not reach it; what it
# says through the screen reader does, whatever the speech mode (the builder's words, the
# boxes, and the game's words once they are handed to the screen reader).
#   start_speech_recorder <program> <work folder>
#                                    -> starts the stand-in and exports SPEECHD_ADDRESS;
#                                       sets speech_pid and spoken (the file of texts)
#   said_mark                        -> the number of texts said so far
#   said_since <mark>                -> the texts said after the mark, one a line
#   wait_said <text> <mark> <seconds> -> waits until a line said after the mark is the text;
#                                       fails (with what was said) when it is not said in time
#   not_said <text> <mark>           -> fails when a line said after the mark holds the text

speech_pid=""
spoken=""
start_speech_recorder() {
  local stand_in socket
  stand_in=$(dirname "$1")/ssip_stand_in
  [ -x "$stand_in" ] || { echo "FAIL: no $stand_in"; return 1; }
  socket=$2/speechd.sock
  spoken=$2/spoken.txt
  : >"$spoken"
  "$stand_in" "$socket" "$spoken" &
  speech_pid=$!
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || { echo "FAIL: the stand-in speech server did not start"; return 1; }
  export SPEECHD_ADDRESS="unix_socket:$socket"
  unset VORRIK_SPEECHD_AUTOSPAWN
}

said_mark() { wc -l <"$spoken"; }

said_since() { tail -n +$(($1 + 1)) "$spoken"; }

wait_said() {
  local text=$1 mark=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    said_since "$mark" | grep -qxF -- "$text" && { echo "  said: $text"; return 0; }
    sleep 0.1
  done
  echo "FAIL: \"$text\" was not said; said instead:"
  said_since "$mark" | sed 's/^/    /'
  return 1
}

not_said() {
  if said_since "$2" | grep -qiF -- "$1"; then
    echo "FAIL: \"$1\" was said:"
    said_since "$2" | sed 's/^/    /'
    return 1
  fi
  echo "  not said: $1"
}
