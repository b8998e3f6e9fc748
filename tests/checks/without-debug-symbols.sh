#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: without-debug-symbols.sh <sanitised test program> <test filter> <suppression>.
# Runs the tests as a machine without any debug symbols would (glibc's, say,
# which valgrind brings along): in a private mount namespace with
# /usr/lib/debug empty. They must pass, and the leak they leave in a system
# library must be set aside by <suppression> there too.
set -uo pipefail
program=$1 filter=$2 suppression=$3
skip=77
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# As root a mount namespace of its own; otherwise in a user namespace. With
# no debug symbols installed there is nothing to hide.
hide='[[ -d /usr/lib/debug ]] && mount -t tmpfs -o ro none /usr/lib/debug; exec "$@"'
namespace=(unshare --mount)
[[ $(id -u) -eq 0 ]] || namespace=(unshare --map-root-user --mount)
if [[ -z $(ls -A /usr/lib/debug 2>/dev/null) ]]; then
    echo "no debug symbols here: the tests run as they are"
    namespace=(env)
    hide='exec "$@"'
elif ! "${namespace[@]}" bash -c "$hide" hide true 2>"$scratch/unshare"; then
    echo "skipped: no private mount namespace here: $(cat "$scratch/unshare")"
    exit $skip
fi

export LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=1"
"${namespace[@]}" bash -c "$hide" hide "$program" --gtest_filter="$filter" >"$scratch/out" 2>&1
status=$?
cat "$scratch/out"
failures=0
[[ $status -eq 0 ]] || { echo "FAIL: exit status $status without debug symbols"; failures=1; }
# LeakSanitizer lists each suppression it used as: count, bytes, pattern.
awk -v s="$suppression" '/Suppressions used:/ { on = 1 } on && $NF == s { found = 1 } END { exit !found }' \
    "$scratch/out" ||
    { echo "FAIL: the suppression leak:$suppression was not used"; failures=1; }
exit $failures
