#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up and the first press of the program against a bare Qt window of the
# same layout, under one private Xvfb and openbox: exec to the window mapped,
# exec to its first painted frame, and a real click of the button to the first
# ink at the picture's origin, each frame and ink timed when the server's
# pixels are first seen to hold it. The two programs run interleaved in random
# order; prints each median and the program's ratio to the bare window.
#   startup-bench.sh BUILD_DIR [ROUNDS [PROGRAM]]
# PROGRAM, BUILD_DIR/app/plotform by default, lets another build be timed
# against the same bare window.
set -euo pipefail

build=${1:?usage: startup-bench.sh BUILD_DIR [ROUNDS [PROGRAM]]}
rounds=${2:-25}
program=${3:-$build/app/plotform}
root=$(cd "$(dirname "$0")/.." && pwd)

source "$root/tools/private-x-session.sh"
work=$(mktemp -d)
trap 'stop_private_x; rm -rf "$work"' EXIT
start_private_x "$work" || { echo "startup-bench: no private X session" >&2; exit 1; }

"${run_env[@]}" "$build/bench/startup_clock" "$rounds" \
    "program=$program" "bare=$build/bench/bare_window" >"$work/runs"

awk -v rounds="$rounds" -v cpus="$(nproc)" '
    function value(field) { sub(/^[^=]*=/, "", field); return field + 0 }
    $1 == "run" {
        n[$2]++
        for (i = 3; i <= NF; ++i) { key = $i; sub(/=.*/, "", key); v[$2, key, n[$2]] = value($i) }
    }
    function median(name, key,    count, i, j, t, a) {
        count = n[name]
        for (i = 1; i <= count; ++i) a[i] = v[name, key, i]
        for (i = 2; i <= count; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
        return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
    }
    function spread(name, key,    count, i, lo, hi) {
        count = n[name]; lo = hi = v[name, key, 1]
        for (i = 2; i <= count; ++i) { if (v[name, key, i] < lo) lo = v[name, key, i]; if (v[name, key, i] > hi) hi = v[name, key, i] }
        return sprintf("%.1f-%.1f", lo, hi)
    }
    END {
        printf "\nstart-up and first press: %d runs of each, interleaved, %s cores, Xvfb + openbox at 96 DPI\n\n", rounds, cpus
        printf "%-28s %14s %14s %9s %22s\n", "what", "program (ms)", "bare (ms)", "ratio", "program range (ms)"
        split("mapped_ms painted_ms click_to_ink_ms", keys, " ")
        split("exec to window mapped|exec to first painted frame|click to first ink", labels, "|")
        for (k = 1; k <= 3; ++k) {
            p = median("program", keys[k]); b = median("bare", keys[k])
            printf "%-28s %14.2f %14.2f %9.2f %22s\n", labels[k], p, b, p / b, spread("program", keys[k])
        }
        p = median("program", "rss_kib"); b = median("bare", "rss_kib")
        printf "%-28s %11d KiB %10d KiB %9.2f\n", "resident after the click", p, b, p / b
    }' "$work/runs"
