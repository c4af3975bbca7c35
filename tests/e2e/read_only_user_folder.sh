#!/usr/bin/env bash
# The real program under Xvfb with a user folder it may not write (as root, where a folder's
# permissions stop nothing, it runs as nobody): the main window opens, the boxes that say
# which setting files could not be set up close with Escape, and Escape in the title menu
# ends the program with status 0. Nothing is written to the folder.
#   read_only_user_folder.sh <VorrikEngineP> <QelHelp>
set -euo pipefail
engine=$1
demo=$(dirname "$engine")/demo
work=$(mktemp -d)
xvfb_pid=""
engine_pid=""
cleanup() {
  [ -n "$engine_pid" ] && kill -9 "$engine_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work/run.log" 2>/dev/null || true; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
start_xvfb

cp -r "$demo" "$work/game"
user=$work/data/game  # named after the program's folder
mkdir -p "$user" "$work/tmp" "$work/config"
chmod 755 "$work" "$work/data"
chmod 1777 "$work/tmp" "$work/config"
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export SDL_NO_SIGNAL_HANDLERS=1 ASAN_OPTIONS=detect_leaks=0
unset VORRIK_HEADLESS VORRIK_DESIGNER
as_player=()
if [ "$(id -u)" = 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  "${as_player[@]}" sh -c "touch '$user/probe'" 2>/dev/null && fail "nobody may write the user folder"
else
  chmod 555 "$user"
fi

"${as_player[@]}" "$work/game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
# Before the main window a box would stand in a window of its own: a warnings log that
# cannot be made must not stop a player's game there.
win=$(wait_window "Echo Caverns" 120) || fail "no main window"
# The boxes of the files not set up (each with OK alone, which Escape closes) come in the
# main window, the options' after the introduction; then Escape in the title menu ends the
# program. A key that lands while a prompt plays may be swallowed: Escape is sent until the
# program is gone.
key_until_gone "$engine_pid" "$win" Escape 60 || fail "Escape did not end the program"
status=0
wait "$engine_pid" || status=$?
engine_pid=""
[ "$status" = 0 ] || fail "exit status $status"
[ -z "$(ls -A "$user")" ] || fail "written to the user folder: $(ls "$user")"
echo "end-to-end: the game started and ended with status 0, its user folder untouched"
