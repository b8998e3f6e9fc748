#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: startup-clock.sh BUILD_DIR INK_AFTER_MS. The start-up clock against
# windows whose ink comes INK_AFTER_MS after the click, one of them after
# repainting another part of its picture at once: each click to ink it
# reports is at least that long, and not far more. Skipped (77) where no
# private X session can start.
set -uo pipefail
build=$1
late=$2
# The window's own timer, its paint and the server's copy: far less than this.
slack=250
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/private-x-session.sh"
work=$(mktemp -d)
trap 'stop_private_x; rm -rf "$work"' EXIT
start_private_x "$work" || { echo "skipped: no private X session"; exit 77; }

"${run_env[@]}" "$build/bench/startup_clock" 2 "late=$build/bench/late_window" \
    "first=$build/bench/repaint_first_window" "bare=$build/bench/bare_window" >"$work/runs" ||
    { echo "startup_clock failed"; exit 1; }
cat "$work/runs"
awk -v late="$late" -v slack="$slack" '
    $1 == "run" {
        for (i = 3; i <= NF; ++i) if ($i ~ /^click_to_ink_ms=/) { ms = $i; sub(/^[^=]*=/, "", ms); ms += 0 }
        ++runs[$2]
        if ($2 == "bare") {
            if (ms >= late) { printf "bare: %.3f ms, as slow as the late ink\n", ms; bad = 1 }
        } else if (ms < late || ms > late + slack) {
            printf "%s: %.3f ms, not between %d and %d\n", $2, ms, late, late + slack; bad = 1
        }
    }
    END {
        if (runs["late"] != 2 || runs["first"] != 2 || runs["bare"] != 2) { print "runs missing"; bad = 1 }
        exit bad
    }' "$work/runs"
