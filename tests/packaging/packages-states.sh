#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: packages-states.sh <packages-used.py>. The check of the files a build
# used against a package database of its own (DPKG_ADMINDIR): a package an
# install beside the build has left in any state short of gone still holds
# its files and its dependencies, whether it is of the run set or what the
# run set depends on; a file of a package outside them still fails.
set -uo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# Files that are there, outside the places the check leaves out; the
# database below, not the system's, says whose they are.
tool_file=/usr/bin/env
library_file=$(command -v sh)
other_file=$(command -v bash)
printf '%s\n' "12 execve(\"$tool_file\", [], []) = 0" "12 openat(AT_FDCWD, \"$library_file\", O_RDONLY) = 3" \
    >"$scratch/trace"
{ cat "$scratch/trace"; echo "12 openat(AT_FDCWD, \"$other_file\", O_RDONLY) = 3"; } >"$scratch/trace-other"

# The fields a state needs for dpkg-query to read it without a complaint.
fields_of() {
    case $1 in
        triggers-pending) echo "Triggers-Pending: /usr/share/plotform-check" ;;
        triggers-awaited) echo "Triggers-Awaited: plotform-check-library" ;;
    esac
}

# A database of three packages: the tool (the run set), the library it
# depends on and another that nothing depends on.
database() {
    local admin=$1 tool_state=$2 library_state=$3 name state
    mkdir -p "$admin/info" "$admin/updates"
    : >"$admin/available"
    for name in tool library other; do
        case $name in
            tool) state=$tool_state ;;
            library) state=$library_state ;;
            *) state=installed ;;
        esac
        local want=ok
        [[ $state == half-installed ]] && want=reinstreq
        {
            echo "Package: plotform-check-$name"
            echo "Status: install $want $state"
            echo "Priority: optional"
            echo "Maintainer: nobody <nobody@example.org>"
            echo "Architecture: all"
            echo "Version: 1"
            [[ $name == tool ]] && echo "Depends: plotform-check-library"
            fields_of "$state"
            echo "Description: stands in"
            echo
        } >>"$admin/status"
    done
    echo "$tool_file" >"$admin/info/plotform-check-tool.list"
    echo "$library_file" >"$admin/info/plotform-check-library.list"
    echo "$other_file" >"$admin/info/plotform-check-other.list"
}

# label | the tool's state | the library's state | trace | status
cases=(
    "installed|installed|installed|trace|0"
    "library triggers-pending|installed|triggers-pending|trace|0"
    "library triggers-awaited|installed|triggers-awaited|trace|0"
    "library half-configured|installed|half-configured|trace|0"
    "library unpacked|installed|unpacked|trace|0"
    "library half-installed|installed|half-installed|trace|0"
    "the run set triggers-pending|triggers-pending|installed|trace|0"
    "the run set half-configured|half-configured|installed|trace|0"
    "the run set removed|config-files|installed|trace|1"
    "a file of another package|installed|installed|trace-other|1"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label tool_state library_state trace want <<<"$row"
    admin=$(mktemp -d -p "$scratch")
    database "$admin" "$tool_state" "$library_state"
    DPKG_ADMINDIR=$admin python3 "$check" "$scratch/$trace" "$scratch" "$scratch" \
        plotform-check-tool >"$admin/out" 2>&1
    status=$?
    echo "--- $label: status $status"
    sed 's/^/    /' "$admin/out"
    if [[ $status -ne $want ]]; then
        echo "FAIL $label: status $status, not $want"
        failed=1
    fi
done
exit $failed
