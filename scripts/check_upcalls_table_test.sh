#!/bin/bash
# The upcall table check passes a table that matches the fields and names each field
# without a row and each row without a field.
set -u
check="$(cd "$(dirname "$0")" && pwd)/check_upcalls_table.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/shell "$tree"/docs

cat >"$tree/engine/shell/upcalls.h" <<'HEADER'
struct LevelLoadContext {
    void (*NotAnUpcall)() = [] {};
};
struct Upcalls {
    // start: the first.
    void (*PumpEvents)() = [] {};
    void (*RunTrigger)(int32_t trigger,
                       int32_t attribute) = [](int32_t, int32_t) {};
    bool (*FindWeaponHitRule)(int32_t kind) = [](int32_t) { return true; };
};
HEADER
table() {
    printf '%s\n' '## Calls upward' '' '| upcall | called from | carried out by |' \
        '| --- | --- | --- |' "$@" '' 'A new upward call is one more `Field` there.' \
        >"$tree/docs/architecture.md"
}

table '| `PumpEvents` | shell | start |' '| `RunTrigger`, `FindWeaponHitRule` | world (`Up`) | triggers |'
if ! out="$(bash "$check" "$tree")"; then
    echo "a matching table was refused:"
    echo "$out"
    exit 1
fi

table '| `PumpEvents` | shell | start |' '| `RunTrigger`, `StaleCall` | world | triggers |'
out="$(bash "$check" "$tree")" && {
    echo "a table that does not match was let through"
    exit 1
}
expected="upcall table: FindWeaponHitRule is a field of Upcalls but has no row in docs/architecture.md
upcall table: docs/architecture.md lists StaleCall, which is no field of Upcalls"
[[ "$out" == "$expected" ]] || {
    printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"
    exit 1
}
