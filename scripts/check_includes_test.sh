#!/bin/bash
# The include check refuses each kind of breach in a small tree and passes a clean one.
set -u
check="$(cd "$(dirname "$0")" && pwd)/check_includes.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/{base,platform,shell,audio,world,start,script} "$tree"/tests/platform

put() { mkdir -p "$(dirname "$tree/$1")" && printf '%s\n' "${@:2}" >"$tree/$1"; }
put engine/platform/window.cpp '#include <SDL.h>' '#include "engine/base/text.h"'
put engine/audio/cue.cpp '#include "engine/shell/upcalls.h"' '#include "engine/world/world_state.h"'
put engine/start/main.cpp '#include "engine/script/labels.h"'
put tests/platform/keys_test.cpp '#include <SDL.h>'
if ! out="$(bash "$check" "$tree")"; then
    echo "a clean tree was refused:"
    echo "$out"
    exit 1
fi

put engine/world/walk.cpp '#include "engine/start/game_loop.h"'
put engine/audio/speech.cpp '#include <espeak-ng/speak_lib.h>'
put engine/shell/wait.cpp '#include "engine/audio/sound_queue.h"'
put tests/audio/play_test.cpp '#include <AL/al.h>'
out="$(bash "$check" "$tree")" && {
    echo "breaches were let through"
    exit 1
}
status=0
for expected in "engine/world/walk.cpp includes engine/start/game_loop.h" \
    "engine/audio/speech.cpp includes a library header" \
    "engine/shell/wait.cpp (shell) includes engine/audio/sound_queue.h" \
    "tests/audio/play_test.cpp includes a library header" \
    "4 include rule breaches"; do
    if ! grep -qF "$expected" <<<"$out"; then
        echo "missing: $expected"
        status=1
    fi
done
[[ $status == 0 ]] || echo "$out"
exit $status
