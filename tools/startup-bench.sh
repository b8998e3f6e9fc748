#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up and the first press of the program against a bare Qt window of the
# same layout, under a private Xvfb and openbox: exec to the window mapped,
# exec to its first painted frame, a real click of the button to the first
# ink at the picture's origin (each frame and ink timed when the server's
# pixels are first seen to hold it), and the pixels one Tab draws into the
# window. The programs run interleaved in random order, in two sessions,
# each on an X server of its own:
#   bare     no session bus, as under a bare window manager: Qt's D-Bus
#            thread looks for one (and forks dbus-launch) and finds none;
#   desktop  a private session bus with the AT-SPI bus launcher and registry
#            on it, as a desktop has, and no screen reader.
# Prints each median, its range and the ratio to the bare window.
#   startup-bench.sh BUILD_DIR [ROUNDS [PROGRAM [BEFORE]]]
# PROGRAM, BUILD_DIR/app/plotform by default, lets another build be timed
# against the same bare window; BEFORE, another build timed in the same
# rounds, as "before". RATIO=R (a whole number) starts every window at R
# device pixels to the dip; SESSIONS="bare" or "desktop" runs one session;
# KEEP=folder keeps each session's runs there.
set -euo pipefail

build=${1:?usage: startup-bench.sh BUILD_DIR [ROUNDS [PROGRAM [BEFORE]]]}
rounds=${2:-25}
program=${3:-$build/app/plotform}
before=${4:-}
ratio=${RATIO:-1}
sessions=${SESSIONS:-bare desktop}
root=$(cd "$(dirname "$0")/.." && pwd)

source "$root/tools/private-x-session.sh"
# Room for the window at its ratio: 390 by 422 dips and the frame.
((ratio > 1)) && x_screen="$((500 * ratio))x$((500 * ratio))x24"
work=$(mktemp -d)
bus_pids=()
stop_desktop() {
    local pid
    # The registry first, the session bus last.
    for ((i = ${#bus_pids[@]} - 1; i >= 0; i--)); do
        pid=${bus_pids[i]}
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    bus_pids=()
}
trap 'stop_desktop; stop_private_x; rm -rf "$work"' EXIT

# Asks bus $1 whether name $2 is owned, every 20 ms for up to 15 s.
await_name() {
    for _ in $(seq 750); do
        dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true' &&
            return 0
        sleep 0.02
    done
    echo "startup-bench: $2 did not appear on the bus" >&2
    return 1
}

daemon() {
    for folder in /usr/libexec /usr/lib/at-spi2-core; do
        [[ -x $folder/$1 ]] && { echo "$folder/$1"; return 0; }
    done
    echo "startup-bench: $1 is not installed (tools/install-deps.sh installs it)" >&2
    return 1
}

# A session bus (tests/e2e/dbus-session.conf: nothing started on demand), the
# AT-SPI launcher on it and the registry on its accessibility bus; sets `bus`.
start_desktop() {
    local launcher registry a11y
    launcher=$(daemon at-spi-bus-launcher)
    registry=$(daemon at-spi2-registryd)
    "${run_env[@]}" dbus-daemon --config-file="$root/tests/e2e/dbus-session.conf" --nofork \
        --nopidfile --print-address=1 >"$work/bus" 2>"$work/dbus.log" &
    bus_pids+=($!)
    for _ in $(seq 150); do [[ -s "$work/bus" ]] && break; sleep 0.1; done
    bus=$(head -n1 "$work/bus")
    [[ -n $bus ]] || { echo "startup-bench: no session bus" >&2; return 1; }
    "${run_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" GSETTINGS_BACKEND=memory \
        "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    bus_pids+=($!)
    await_name "$bus" org.a11y.Bus
    a11y=$(dbus-send --bus="$bus" --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | sed -n 's/.*string "\(.*\)"/\1/p')
    [[ -n $a11y ]] || { echo "startup-bench: the launcher gave no accessibility bus" >&2; return 1; }
    "${run_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" "$registry" >"$work/registry.log" 2>&1 &
    bus_pids+=($!)
    await_name "$a11y" org.a11y.atspi.Registry
}

summarise() {
    awk -v rounds="$rounds" -v cpus="$(nproc)" -v session="$1" -v ratio="$ratio" '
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
    function row(label, key, name) {
        p = median(name, key); b = median("bare", key)
        printf "%-28s %-8s %12.2f %12.2f %7.2f %18s\n", label, name, p, b, p / b, spread(name, key)
    }
    END {
        printf "\n%s session, ratio %d: %d runs of each, interleaved, %s cores, Xvfb + openbox at 96 DPI\n\n", session, ratio, rounds, cpus
        printf "%-28s %-8s %12s %12s %7s %18s\n", "what", "who", "median (ms)", "bare (ms)", "ratio", "range (ms)"
        split("mapped_ms painted_ms click_to_ink_ms", keys, " ")
        split("exec to window mapped|exec to first painted frame|click to first ink", labels, "|")
        for (k = 1; k <= 3; ++k) {
            row(labels[k], keys[k], "program")
            if ("before" in n) row("", keys[k], "before")
        }
        split("program before", names, " ")
        for (w = 1; w <= 2; ++w) {
            name = names[w]
            if (!(name in n)) continue
            printf "%-28s %-8s %9d KiB %8d KiB %7.2f\n", "resident after the click", name, median(name, "rss_kib"), median("bare", "rss_kib"), median(name, "rss_kib") / median("bare", "rss_kib")
        }
        for (w = 1; w <= 2; ++w) {
            name = names[w]
            if (!(name in n)) continue
            printf "%-28s %-8s %10d B %10d B\n", "drawn into the window a Tab", name, median(name, "tab_bytes"), median("bare", "tab_bytes")
        }
    }' "$2"
}

programs=("program=$program" "bare=$build/bench/bare_window")
[[ -n $before ]] && programs+=("before=$before")
for session in $sessions; do
    # A folder of its own: the server's display is read from a file there.
    mkdir -p "$work/$session"
    start_private_x "$work/$session" || { echo "startup-bench: no private X session" >&2; exit 1; }
    environment=(env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS "${run_env[@]}")
    case $session in
        bare) ;;
        desktop)
            start_desktop
            environment+=(DBUS_SESSION_BUS_ADDRESS="$bus")
            ;;
        *) echo "startup-bench: no session $session (bare or desktop)" >&2; exit 2 ;;
    esac
    "${environment[@]}" "$build/bench/startup_clock" --ratio "$ratio" "$rounds" "${programs[@]}" \
        >"$work/runs-$session"
    stop_desktop
    stop_private_x
    summarise "$session" "$work/runs-$session"
    if [[ -n ${KEEP:-} ]]; then cp "$work/runs-$session" "$KEEP/"; fi
done
