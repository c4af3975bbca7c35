#!/usr/bin/env bash
# The demo's committed level files are what its level sources and scripts make: each
# source is made again and compared with the level file beside it.
#   check_demo_levels.sh <vorrik_make_level> <game folder>
set -euo pipefail
maker=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for source in "$game"/source/level*.lvl; do
  name=$(basename "$source" .lvl)
  "$maker" "$game" "$source" "$work/$name.txt" > /dev/null
  cmp -s "$work/$name.txt" "$game/$name.txt" ||
    { echo "FAIL: $name.txt is not what $source makes; run the maker again"; diff "$work/$name.txt" "$game/$name.txt" | head -20; exit 1; }
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no level sources in $game/source"; exit 1; }
echo "$count demo levels match their sources"
