#!/bin/bash
# Every field of Upcalls (engine/shell/upcalls.h) has its row in the upcall table of
# docs/architecture.md, and every name the table lists is such a field. Checks the tree
# given (default: the tree this script lives in); prints each difference and fails when
# there is one.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
header="$root/engine/shell/upcalls.h"
doc="$root/docs/architecture.md"

# The fields: the function pointers declared between "struct Upcalls {" and its "};".
fields="$(sed -n '/^struct Upcalls {/,/^};/p' "$header" | grep -oE '\(\*[A-Za-z0-9_]+\)' |
    tr -d '(*)' | sort -u)"
# The table: the rows after the header row "| upcall | ...", up to the first line that is
# not a row; the names are the backticked words of the first column.
listed="$(awk '/^\| upcall \|/ { inside = 1; next } inside && !/^\|/ { exit } inside' "$doc" |
    tail -n +2 | cut -d'|' -f2 | grep -oE '`[A-Za-z0-9_]+`' | tr -d '`' | sort -u)"

failures=0
if [[ -z "$fields" || -z "$listed" ]]; then
    echo "upcall table: no fields found in $header or no table in $doc"
    exit 1
fi
while IFS= read -r name; do
    [[ -n "$name" ]] || continue
    echo "upcall table: $name is a field of Upcalls but has no row in docs/architecture.md"
    failures=$((failures + 1))
done < <(comm -23 <(echo "$fields") <(echo "$listed"))
while IFS= read -r name; do
    [[ -n "$name" ]] || continue
    echo "upcall table: docs/architecture.md lists $name, which is no field of Upcalls"
    failures=$((failures + 1))
done < <(comm -13 <(echo "$fields") <(echo "$listed"))
((failures == 0))
