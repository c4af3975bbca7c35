# Sourced by the end-to-end tests that check the words a program says: a stand-in for
# speech-dispatcher, the screen readers' speech server, which answers its protocol and
# writes down every text it is given.
#   start_speech_server <folder>  -> listens on <folder>/speechd.sock, exports
#                                    SPEECHD_ADDRESS for the programs started after it, sets
#                                    speech_pid (to end it) and said (the file of texts: one
#                                    a line, its own line breaks as blanks, trailing blanks
#                                    cut)
#   said_count                    -> how many texts have been said so far
#   said_line <n>                 -> the nth text said (from 1)
#   wait_said <count> <seconds>   -> waits until more than <count> texts have been said;
#                                    fails when none came in time
#   wait_said_text <text> <seconds> -> waits until a text said equals <text>
#   topic_lines <help file> <number> -> fills the array lines with the lines of the topic
#                                    of that number (trailing blanks cut)
#   keys_say_lines <window> <key:n>... -> presses each key in turn; each must make the
#                                    screen reader say one text: line n (from 0) of lines,
#                                    or anything when n is left empty
speech_pid=""
said=""

start_speech_server() {
  local socket=$1/speechd.sock
  said=$1/said.txt
  : > "$said"
  perl -e '
    use strict; use warnings; use IO::Socket::UNIX; use IO::Select;
    my ($path, $out) = @ARGV;
    unlink $path;
    my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 8)
      or die "no socket at $path: $!";
    open(my $log, ">>", $out) or die "$out: $!";
    $log->autoflush(1);
    my $select = IO::Select->new($server);
    my (%pending, %inData, %lines);
    while (1) {
      for my $fh ($select->can_read) {
        if ($fh == $server) {
          my $client = $server->accept or next;
          $select->add($client);
          $pending{$client} = "";
          next;
        }
        my $n = sysread($fh, my $chunk, 65536);
        if (!$n) { $select->remove($fh); delete $pending{$fh}; close $fh; next; }
        $pending{$fh} .= $chunk;
        while ($pending{$fh} =~ s/^(.*?)\r\n//s) {
          my $line = $1;
          my $reply;
          if ($inData{$fh}) {
            if ($line ne ".") {
              $line =~ s/^\.\././;  # the protocol doubles a leading dot
              push @{$lines{$fh}}, $line;
              next;
            }
            $inData{$fh} = 0;
            my $text = join(" ", @{$lines{$fh} || []});
            $text =~ s/\s+$//;
            print $log "$text\n";
            $lines{$fh} = [];
            $reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
          } elsif ($line =~ /^SET SELF CLIENT_NAME/i) {
            $reply = "208 OK CLIENT NAME SET\r\n";
          } elsif ($line =~ /^SPEAK$/i) {
            $inData{$fh} = 1;
            $reply = "230 OK RECEIVING DATA\r\n";
          } else {
            $reply = "200 OK\r\n";
          }
          syswrite($fh, $reply);
        }
      }
    }' "$socket" "$said" &
  speech_pid=$!
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || { echo "FAIL: the stand-in speech server did not start"; exit 1; }
  export SPEECHD_ADDRESS="unix_socket:$socket"
}

said_count() { wc -l < "$said"; }

said_line() { sed -n "$1p" "$said"; }

wait_said() {
  for _ in $(seq $(($2 * 10))); do
    [ "$(said_count)" -gt "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: nothing more was said after text $1 in $2 s"
  return 1
}

wait_said_text() {
  for _ in $(seq $(($2 * 10))); do
    grep -Fxq -- "$1" "$said" && return 0
    sleep 0.1
  done
  echo "FAIL: \"$1\" was not said in $2 s; said: $(tr '\n' '|' < "$said")"
  return 1
}

topic_lines() {
  mapfile -t lines < <(tr -d '\r' < "$1" |
    awk -v title="++$2 " '/^\+/ { topic = index($0, title) == 1; next }
                            topic { sub(/[ \t]+$/, ""); print }')
}

keys_say_lines() {
  local win=$1 step key line n got
  shift
  for step in "$@"; do
    key=${step%%:*} line=${step#*:}
    n=$(said_count)
    xdotool key --window "$win" "$key"
    wait_said "$n" 15 || { echo "FAIL: nothing said after $key"; return 1; }
    [ -z "$line" ] && continue
    got=$(said_line $((n + 1)))
    if [ "$got" != "${lines[$line]}" ]; then
      echo "FAIL: $key said \"$got\", not line $((line + 1)): \"${lines[$line]}\""
      return 1
    fi
    echo "  $key: \"$got\""
  done
}
