# Sourced after lib/start.sh by the end-to-end tests that read what a program said: a
# stand-in speech server (ssip_stand_in, built beside the programs) listens on the socket
# that SPEECHD_ADDRESS names, answers as speech-dispatcher does and writes every text it is
# given to speak to a file, one a line (its own line breaks as blanks, trailing blanks
# cut). What a game says with its recorded voices does not reach it; what it says through
# the screen reader does, whatever the speech mode (the builder's words, the boxes, the
# help's lines, and the game's words once they are handed to the screen reader).
#   start_speech_server <folder>     -> starts the stand-in on <folder>/speechd.sock and
#                                       exports SPEECHD_ADDRESS for the programs started
#                                       after it; sets speech_pid and spoken (the texts)
#   stop_speech_server               -> ends it; programs started after it have none
#   said_mark                        -> the number of texts said so far
#   said_line <n>                    -> the nth text said (from 1)
#   said_since <mark>                -> the texts said after the mark, one a line
#   wait_said <text> <mark> <seconds> -> waits until a line said after the mark is the text;
#                                       fails (with what was said) when it is not said in time
#   wait_said_more <mark> <seconds>  -> waits until a text is said after the mark; fails
#                                       when none comes in time
#   not_said <text> <mark>           -> fails when a line said after the mark holds the text
#   topic_lines <help file> <number> -> fills the array lines with the lines of the topic
#                                       of that number (trailing blanks cut), last with
#                                       the number of its last line (from 0) and caret with
#                                       the line the caret stands on once the topic's first
#                                       block is read (its last line, 20 at the most);
#                                       fails when the topic has fewer than four lines
#   keys_say_lines <window> <key:n>... -> presses each key in turn; each must make the
#                                       screen reader say one text: line n (from 0) of
#                                       lines, or anything when n is left empty
spoken=""

start_speech_server() {
  local stand_in=$build/ssip_stand_in socket=$1/speechd.sock
  [ -x "$stand_in" ] || fail "no $stand_in"
  spoken=$1/spoken.txt
  : >"$spoken"
  "$stand_in" "$socket" "$spoken" &
  speech_pid=$!
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || fail "the stand-in speech server did not start"
  export SPEECHD_ADDRESS="unix_socket:$socket"
  unset VORRIK_SPEECHD_AUTOSPAWN
}

stop_speech_server() {
  kill "$speech_pid" 2>/dev/null || true
  wait "$speech_pid" 2>/dev/null || true
  speech_pid=""
  unset SPEECHD_ADDRESS
}

said_mark() { wc -l <"$spoken"; }

said_line() { sed -n "$1p" "$spoken"; }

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

wait_said_more() {
  for _ in $(seq $(($2 * 10))); do
    [ "$(said_mark)" -gt "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: nothing more was said after text $1 in $2 s"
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

topic_lines() {
  mapfile -t lines < <(tr -d '\r' < "$1" |
    awk -v title="++$2 " '/^\+/ { topic = index($0, title) == 1; next }
                            topic { sub(/[ \t]+$/, ""); print }')
  last=$((${#lines[@]} - 1))
  [ "$last" -ge 3 ] || fail "topic $2 of $1 has only ${#lines[@]} lines"
  caret=$((last < 20 ? last : 20))
}

keys_say_lines() {
  local win=$1 step key line n got
  shift
  for step in "$@"; do
    key=${step%%:*} line=${step#*:}
    n=$(said_mark)
    xdotool key --window "$win" "$key"
    wait_said_more "$n" 15 || { echo "FAIL: nothing said after $key"; return 1; }
    [ -z "$line" ] && continue
    got=$(said_line $((n + 1)))
    if [ "$got" != "${lines[$line]}" ]; then
      echo "FAIL: $key said \"$got\", not line $((line + 1)): \"${lines[$line]}\""
      return 1
    fi
    echo "  $key: \"$got\""
  done
}
