#!/usr/bin/env bash
# The real program under Xvfb with a user folder it may not write (as root, where a folder's
# permissions stop nothing, it runs as nobody): the main window opens, the boxes that say
# which setting files could not be set up close with Escape, and Escape in the title menu
# ends the program with status 0. Nothing is written to the folder.
#   read_only_user_folder.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"

cp -r "$demo" "$work/game"
user=$work/data/game  # named after the program's folder
mkdir -p "$user" "$work/tmp" "$work/config"
chmod 755 "$work" "$work/data"
chmod 1777 "$work/tmp" "$work/config"
use_null_output "$work"
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
unset VORRIK_DESIGNER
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
program_ended "Escape" 0
[ -z "$(ls -A "$user")" ] || fail "written to the user folder: $(ls "$user")"
echo "end-to-end: the game started and ended with status 0, its user folder untouched"
