#!/bin/bash
# Enforces the include rules of docs/architecture.md over the source tree given (default:
# the tree this script lives in). Prints each breach and fails when there is one.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

# The layers, lowest first; helpviewer, tools, bench, fuzz and tests stand above them all.
layers=(base platform shell data audio world input triggers script start)

# The upward includes docs/architecture.md lists: "including file (regex) <TAB> header".
allowed_upward="$(
    cat <<'LIST'
^engine/audio/	engine/world/world_state.h
^engine/data/level_(sections\.h|load\.cpp)$	engine/(world/world|triggers/trigger)_state.h
^engine/world/	engine/input/input_state.h
^engine/data/level_load\.cpp$	engine/input/input_state.h
LIST
)"

# The OS libraries' headers: engine/platform alone includes them; of the tests, those of
# the platform and the sound fixtures that write sound files, and the benchmarks of the
# platform's real paths.
library_headers='^#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|SDL2/[^">]*|AL/[^">]*|al\.h|alc\.h|vorbis/[^">]*|ogg/[^">]*|mpg123\.h|fmt123\.h|sndfile\.hh?|espeak-ng/[^">]*|espeak/[^">]*|libspeechd[^">]*|speech-dispatcher/[^">]*|speechd_[^">]*)[">]'
library_allowed='^(engine/platform/|tests/platform/|bench/platform/|tests/audio/wave_fixtures\.h$)'

declare -A layer_of
for i in "${!layers[@]}"; do layer_of[${layers[$i]}]=$i; done

failures=0
breach() {
    echo "include rule: $1"
    failures=$((failures + 1))
}

while IFS= read -r hit; do
    file="${hit%%:*}"
    line="${hit#*:}"
    if [[ "$line" =~ $library_headers ]] && ! [[ "$file" =~ $library_allowed ]]; then
        breach "$file includes a library header only engine/platform may use: $line"
    fi
    [[ "$line" =~ ^#[[:space:]]*include[[:space:]]*\"(engine/([a-z_]+)/[^\"]+)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    to="${BASH_REMATCH[2]}"
    [[ "$file" == engine/* ]] || continue
    from="${file#engine/}"
    from="${from%%/*}"
    if [[ "$to" == start && "$from" != start ]]; then
        breach "$file includes $header: nothing below engine/start includes it"
        continue
    fi
    from_layer="${layer_of[$from]:-99}"
    to_layer="${layer_of[$to]:-99}"
    ((to_layer <= from_layer)) && continue
    ok=0
    while IFS=$'\t' read -r who what; do
        [[ "$file" =~ $who && "$header" =~ ^${what}$ ]] && ok=1 && break
    done <<<"$allowed_upward"
    ((ok)) || breach "$file ($from) includes $header ($to), which is above it"
done < <(grep -rE --include='*.h' --include='*.cpp' '^#[[:space:]]*include' \
    engine helpviewer tools bench fuzz tests 2>/dev/null)

if ((failures)); then
    echo "$failures include rule breaches (see docs/architecture.md)"
    exit 1
fi
