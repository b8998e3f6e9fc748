#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: start-limits.sh <plotform>. A scale or font resolution Qt cannot use
# is refused before Qt starts; a display that accepts the connection and never
# answers ends the start within its limit. Each time: status 1, one line of
# ours, last, and no core.
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/failure-cases.sh"
# The program's own limit, and the time a slow machine may take beyond it.
limit=30
slack=15
case_timeout=$((limit + slack + 15))

runtime=$(mktemp -d)
clean="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE"
clean+=" -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI XDG_RUNTIME_DIR=$runtime"

factor="a scale factor must be a number from 0.125 to 64"
dpi="a font resolution must be a number of dots per inch from 12 to 6144"
# label | environment | the line of ours
refusals=(
    "zero|QT_SCALE_FACTOR=0|plotform: QT_SCALE_FACTOR=0 cannot be used: $factor"
    "negative|QT_SCALE_FACTOR=-1|plotform: QT_SCALE_FACTOR=-1 cannot be used: $factor"
    "not a number|QT_SCALE_FACTOR=nan|plotform: QT_SCALE_FACTOR=nan cannot be used: $factor"
    "infinite|QT_SCALE_FACTOR=inf|plotform: QT_SCALE_FACTOR=inf cannot be used: $factor"
    "huge|QT_SCALE_FACTOR=1e9|plotform: QT_SCALE_FACTOR=1e9 cannot be used: $factor"
    "tiny|QT_SCALE_FACTOR=1e-9|plotform: QT_SCALE_FACTOR=1e-9 cannot be used: $factor"
    "just past the top|QT_SCALE_FACTOR=64.5|plotform: QT_SCALE_FACTOR=64.5 cannot be used: $factor"
    "text|QT_SCALE_FACTOR=big|plotform: QT_SCALE_FACTOR=big cannot be used: $factor"
    "one screen of two|QT_SCREEN_SCALE_FACTORS='DP-1=2;HDMI-1=0'|plotform: QT_SCREEN_SCALE_FACTORS=DP-1=2;HDMI-1=0 cannot be used: $factor, one a screen"
    "screens times the whole|QT_SCALE_FACTOR=16 QT_SCREEN_SCALE_FACTORS=8|plotform: QT_SCREEN_SCALE_FACTORS=8 cannot be used: with QT_SCALE_FACTOR=16 the window would be scaled past 64"
    "font resolution, huge|QT_FONT_DPI=1e9|plotform: QT_FONT_DPI=1e9 cannot be used: $dpi"
    "font resolution, zero|QT_FONT_DPI=0|plotform: QT_FONT_DPI=0 cannot be used: $dpi"
    "font resolution, negative|QT_FONT_DPI=-96|plotform: QT_FONT_DPI=-96 cannot be used: $dpi"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r label environment line <<<"$row"
    run_case "$label" 1 "$line" "" "$clean $environment '$program'"
done

# A display that never answers: an X display number no server holds, taken
# with a lock file as a server would, and a Wayland socket of our own.
for ((display = 200; display < 300; display++)); do
    [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] || break
done
mkdir -p /tmp/.X11-unix
servers=()
start_mute() {
    local ready="$runtime/ready.${#servers[@]}"
    python3 "$here/mute-server.py" "$@" >"$ready" &
    servers+=($!)
    for _ in $(seq 100); do
        [[ -s $ready ]] && return
        sleep 0.1
    done
    echo "FAIL: the mute server did not start at $1"
    failed=1
}
start_mute "/tmp/.X11-unix/X$display" "/tmp/.X$display-lock"
start_mute "$runtime/wayland-mute"
trap 'kill "${servers[@]}" 2>/dev/null; wait; rm -rf "$runtime"' EXIT

# label | environment | the line of ours
mute=(
    "X server that never answers|QT_QPA_PLATFORM=xcb DISPLAY=:$display|plotform: cannot open a display: no answer from the X server at :$display in $limit s"
    "Wayland compositor that never answers|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-mute|plotform: cannot open a display: no answer from the Wayland compositor at $runtime/wayland-mute in $limit s"
)
# Side by side: each waits out the whole limit.
results=()
cases=()
for row in "${mute[@]}"; do
    IFS='|' read -r label environment line <<<"$row"
    result=$(mktemp)
    results+=("$result")
    (
        start=$SECONDS
        run_case "$label" 1 "$line" "" "$clean $environment '$program'"
        took=$((SECONDS - start))
        echo "    ended after $took s"
        if ((took > limit + slack)); then echo "FAIL $label: took $took s"; failed=1; fi
        exit $failed
    ) >"$result" 2>&1 &
    cases+=($!)
done
status=0
for job in "${cases[@]}"; do wait "$job" || status=1; done
cat "${results[@]}"
rm -f "${results[@]}"
((status == 0)) || failed=1
finish
