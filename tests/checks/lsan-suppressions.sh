#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: lsan-suppressions.sh <suppressions> <program>... A sanitised run names
# a frame by its library's file name and by the function that the library's
# dynamic symbol table gives, unless debug symbols happen to be installed
# (glibc's give `__argz_add_sep` where the table says `argz_add_sep`). So every
# suppression must name a shared library, or a function that a library the
# programs load exports under that name; a suppression that matches only with
# debug symbols would leave a leak reported on a machine without them.
set -uo pipefail
suppressions=$1
shift
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The defined dynamic symbols of every library the programs load.
for program in "$@"; do
    ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'
done | sort -u >"$scratch/libraries"
[[ -s $scratch/libraries ]] || { echo "FAIL: ldd found no libraries for $*"; exit 1; }
xargs nm -D --defined-only <"$scratch/libraries" 2>/dev/null |
    awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u >"$scratch/symbols"

while IFS= read -r line; do
    [[ $line =~ ^leak:(.+)$ ]] || continue
    pattern=${BASH_REMATCH[1]}
    if [[ $pattern == *.so* ]]; then
        echo "library:  $pattern"
    elif grep -qF -- "$pattern" "$scratch/symbols"; then
        echo "function: $pattern (exported as $(grep -F -- "$pattern" "$scratch/symbols" | head -3 | tr '\n' ' '))"
    else
        echo "FAIL: '$pattern' is no library and no function that the loaded libraries export"
        failures=1
    fi
done <"$suppressions"
exit $failures
