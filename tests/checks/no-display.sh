#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: no-display.sh <plotform>. Runs it with the xcb platform against a
# display no server serves, and without DISPLAY at all; each time it must exit
# non-zero by itself (no signal, no core) with exactly one line on stderr.
set -uo pipefail
program=$1
failures=0

check() {
    local label=$1; shift
    local err status lines
    err=$(mktemp)
    env "$@" timeout 20 "$program" 2>"$err" >/dev/null
    status=$?
    lines=$(wc -l <"$err")
    echo "$label: status $status, stderr: $(cat "$err")"
    if [[ $status -eq 0 || $status -ge 124 ]]; then
        echo "FAIL $label: expected a plain failure status, got $status"; failures=1
    fi
    if [[ $lines -ne 1 ]]; then
        echo "FAIL $label: expected one line on stderr, got $lines"; failures=1
    fi
    rm -f "$err"
}

if [[ -e /tmp/.X11-unix/X87 ]]; then
    echo "display :87 exists here; cannot test a missing one"; exit 1
fi
check "DISPLAY=:87" QT_QPA_PLATFORM=xcb DISPLAY=:87
check "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
exit $failures
