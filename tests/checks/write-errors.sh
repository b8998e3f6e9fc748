#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: write-errors.sh <plot-trace>. Its output goes where it cannot be
# written, or past the file size limit; each time it must say so in one line
# and exit with status 1, the answer to -h and --help as well as the trace.
set -uo pipefail
program=$1
source "$(dirname "$0")/failure-cases.sh"

# label | arguments and redirection of standard output | the line it must write
cases=(
    "a full device|>/dev/full|plot-trace: cannot write: No space left on device"
    "a closed output|>&-|plot-trace: cannot write: Bad file descriptor"
    "an output open for reading|1</dev/null|plot-trace: cannot write: Bad file descriptor"
    "--help to a full device|--help >/dev/full|plot-trace: cannot write: No space left on device"
    "-h to a closed output|-h >&-|plot-trace: cannot write: Bad file descriptor"
    "a file past the size limit|>trace.txt|plot-trace: cannot write: File too large"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label redirect line <<<"$row"
    # A limit the trace passes, and the signal as the shell leaves it.
    run_case "$label" 1 "$line" "" "ulimit -f 4; '$program' $redirect"
done

# -h is --help.
[[ "$("$program" -h)" == "$("$program" --help)" ]] || { echo "FAIL -h: not the help"; failed=1; }
finish
