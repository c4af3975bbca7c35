#!/usr/bin/env bash
# The README's "How to build a game" as a newcomer follows it: every command of its
# command blocks runs as written, in order, in a fresh copy of the repository's game
# folders whose build/release holds what `bash scripts/setup.sh play` builds; every tool
# those commands name is one that the set-up builds; and the game they make starts in
# its packed folder, shows its own title and ends on Escape in its title menu.
#   readme_build.sh <VorrikEngineP> <QelHelp>
source "$(dirname "${BASH_SOURCE[0]}")/lib/start.sh"
source_dir=$(cd "$here/../.." && pwd)
readme=$source_dir/README.md

# The section's indented lines: the commands of its blocks, in order.
commands=$(awk '/^## / { inside = ($0 == "## How to build a game") ; next }
                inside && /^    [^ ]/ { sub(/^    /, ""); print }' "$readme")
[ -n "$commands" ] || fail "no commands under \"How to build a game\" in the README"

# Every build/release/<tool> the README names is a target that the set-up's play builds.
targets=$(grep -E -- '--target' "$source_dir/scripts/setup.sh" | head -n 1)
for tool in $(grep -oE 'build/release/[A-Za-z_]+' "$readme" | sed 's|build/release/||' | sort -u); do
  [ "$tool" = demo ] && continue
  grep -qw -- "$tool" <<<"$targets" || fail "the README uses build/release/$tool, which setup.sh play does not build"
done

# A fresh copy: the game folders as the repository holds them, and the set-up's build.
clone=$work/clone
mkdir -p "$clone/build" "$work/home"
cp -r "$source_dir/games" "$clone/"
ln -s "$build" "$clone/build/release"
export HOME="$work/home" XDG_DATA_HOME="$work/data"

echo "running the README's commands:"
while IFS= read -r command; do
  echo "  \$ $command"
  (cd "$clone" && bash -euo pipefail -c "$command") > "$work/command.log" 2>&1 ||
    { cat "$work/command.log"; fail "the README command failed: $command"; }
done <<<"$commands"

# The packed game: the folder the commands packed into, its title from its game.dm.
packed=$(sed -n 's|^build/release/vorrik_pack [^ ]* \(build/[^ ]*\).*|\1|p' <<<"$commands" | tail -n 1)
[ -n "$packed" ] || fail "no packing command (build/release/vorrik_pack <source> <game folder> ...)"
game=$clone/$packed
source_game=$(sed -n 's|^build/release/vorrik_pack \([^ ]*\) .*|\1|p' <<<"$commands" | tail -n 1)
title=$(sed -n 's/^\[1\.03\] *//p' "$clone/$source_game/game.dm" | tr -d '\r')
[ -x "$game/VorrikEngineP" ] || fail "no engine in the packed folder $packed"
[ -s "$game/game.id" ] || fail "no game.id in the packed folder $packed"
[ "$title" != "Echo Caverns" ] || fail "the README's commands leave the demo's title on the new game"
for level in "$clone/$source_game"/source/level*.lvl; do
  name=$(basename "$level" .lvl)
  [ -s "$clone/$source_game/$name.txt" ] || fail "$name was not made"
done

use_wave_output "$work"
export ALWAVEOUT="$work/out.wav"
"$game/VorrikEngineP" > "$work/run.log" 2>&1 &
engine_pid=$!
win=$(wait_window "$title" 30) || { cat "$work/run.log"; fail "no window titled \"$title\""; }
sleep 5  # the introduction, then the title menu
key_until_gone "$engine_pid" "$win" Escape 20 || fail "Escape in the title menu did not end the new game"
program_ended "Escape in the title menu" 0
[ -d "$work/data/$(basename "$packed")" ] || fail "no user folder named after the game folder"
echo "the README's commands made, packed and started \"$title\""
