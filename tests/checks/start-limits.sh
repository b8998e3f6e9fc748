#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: start-limits.sh <plotform>. A scale or font resolution Qt cannot use,
# alone or with the others (Xft.dpi among the X resources too), is refused
# before Qt starts, its value shown as text; a display that accepts the
# connection and never answers ends the start within its limit. Each time:
# status 1, one line of ours, last, and no core.
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/failure-cases.sh"
# libxkbcommon strndup()s key names that are not NUL-terminated, which is
# sound, but a sanitised build with strict string checks stops there when the
# program meets a real X server.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    ASAN_OPTIONS=$(sed -E 's/(^|:)strict_string_checks=[^:]*//' <<<"$ASAN_OPTIONS")
    export ASAN_OPTIONS
fi
# The program's own limit, and the time a slow machine may take beyond it.
limit=30
slack=15
case_timeout=$((limit + slack + 15))

runtime=$(mktemp -d)
clean="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE"
clean+=" -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI XDG_RUNTIME_DIR=$runtime"

factor="a scale factor must be a number from 0.125 to 64"
dpi="a font resolution must be a number of dots per inch from 24 to 6144"
past="the window would be scaled past 64"
# The user's language: the same lines in Russian.
ru="env -u LC_ALL -u LC_MESSAGES LANGUAGE=ru LANG=ru_RU.UTF-8"
ru_factor="коэффициент масштабирования должен быть числом от 0.125 до 64"
ru_dpi="разрешение шрифта должно быть числом точек на дюйм от 24 до 6144"
# label | environment | the line of ours
refusals=(
    "zero|QT_SCALE_FACTOR=0|plotform: QT_SCALE_FACTOR='0' cannot be used: $factor"
    "negative|QT_SCALE_FACTOR=-1|plotform: QT_SCALE_FACTOR='-1' cannot be used: $factor"
    "not a number|QT_SCALE_FACTOR=nan|plotform: QT_SCALE_FACTOR='nan' cannot be used: $factor"
    "infinite|QT_SCALE_FACTOR=inf|plotform: QT_SCALE_FACTOR='inf' cannot be used: $factor"
    "huge|QT_SCALE_FACTOR=1e9|plotform: QT_SCALE_FACTOR='1e9' cannot be used: $factor"
    "tiny|QT_SCALE_FACTOR=1e-9|plotform: QT_SCALE_FACTOR='1e-9' cannot be used: $factor"
    "just past the top|QT_SCALE_FACTOR=64.5|plotform: QT_SCALE_FACTOR='64.5' cannot be used: $factor"
    "text|QT_SCALE_FACTOR=big|plotform: QT_SCALE_FACTOR='big' cannot be used: $factor"
    "a new line in the value|QT_SCALE_FACTOR=\$'1\\n2'|plotform: QT_SCALE_FACTOR='1\\n2' cannot be used: $factor"
    "an escape sequence in the value|QT_SCALE_FACTOR=\$'\\e[2J\\e[31m'|plotform: QT_SCALE_FACTOR='\\x1b[2J\\x1b[31m' cannot be used: $factor"
    "a value too long to show|QT_SCALE_FACTOR=$(printf '7%.0s' {1..60})|plotform: QT_SCALE_FACTOR='$(printf '7%.0s' {1..40})...' cannot be used: $factor"
    "one screen of two|QT_SCREEN_SCALE_FACTORS='DP-1=2;HDMI-1=0'|plotform: QT_SCREEN_SCALE_FACTORS='DP-1=2;HDMI-1=0' cannot be used: $factor, one a screen"
    "screens times the whole|QT_SCALE_FACTOR=16 QT_SCREEN_SCALE_FACTORS=8|plotform: QT_SCREEN_SCALE_FACTORS='8' cannot be used: with QT_SCALE_FACTOR='16' $past"
    "font resolution times the whole|QT_SCALE_FACTOR=2 QT_FONT_DPI=6144|plotform: QT_FONT_DPI='6144' cannot be used: with QT_SCALE_FACTOR='2' $past"
    "font resolution, huge|QT_FONT_DPI=1e9|plotform: QT_FONT_DPI='1e9' cannot be used: $dpi"
    "font resolution, zero|QT_FONT_DPI=0|plotform: QT_FONT_DPI='0' cannot be used: $dpi"
    "font resolution, negative|QT_FONT_DPI=-96|plotform: QT_FONT_DPI='-96' cannot be used: $dpi"
    "font resolution, too small to read|QT_FONT_DPI=12|plotform: QT_FONT_DPI='12' cannot be used: $dpi"
    "zero, in Russian|$ru QT_SCALE_FACTOR=0|plotform: QT_SCALE_FACTOR='0' нельзя использовать: $ru_factor"
    "one screen of two, in Russian|$ru QT_SCREEN_SCALE_FACTORS='DP-1=2;HDMI-1=%2'|plotform: QT_SCREEN_SCALE_FACTORS='DP-1=2;HDMI-1=%2' нельзя использовать: коэффициент масштабирования каждого экрана должен быть числом от 0.125 до 64"
    "font resolution times the whole, in Russian|$ru QT_SCALE_FACTOR=2 QT_FONT_DPI=6144|plotform: QT_FONT_DPI='6144' нельзя использовать: при QT_SCALE_FACTOR='2' окно было бы увеличено более чем в 64 раза"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r label environment line <<<"$row"
    run_case "$label" 1 "$line" "" "$clean $environment '$program'"
done

# Xft.dpi, read from the X resources of the display as Qt reads them: an X
# server of our own, the resources loaded as a desktop's session loads them.
if command -v Xvfb >/dev/null && command -v xrdb >/dev/null; then
    Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$runtime/xvfb.display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s $runtime/xvfb.display ]] && break
        sleep 0.1
    done
    resourced=":$(cat "$runtime/xvfb.display")"
    printf 'Xft.antialias:\t1\nXft.dpi:\t12288\n' | DISPLAY=$resourced xrdb -nocpp -load -
    run_case "X resource Xft.dpi, huge" 1 "plotform: the X resource Xft.dpi='12288' cannot be used: $dpi" "" \
        "$clean QT_QPA_PLATFORM=xcb DISPLAY=$resourced '$program'"
    run_case "X resource Xft.dpi, through -display" 1 "plotform: the X resource Xft.dpi='12288' cannot be used: $dpi" "" \
        "$clean QT_QPA_PLATFORM=xcb DISPLAY=:1999 '$program' -display $resourced"
    run_case "X resource Xft.dpi, huge, in Russian" 1 "plotform: ресурс X Xft.dpi='12288' нельзя использовать: $ru_dpi" "" \
        "$clean $ru QT_QPA_PLATFORM=xcb DISPLAY=$resourced '$program'"
    printf 'Xft.dpi:\t192\n' | DISPLAY=$resourced xrdb -nocpp -load -
    run_case "X resource Xft.dpi times the whole" 1 "plotform: the X resource Xft.dpi='192' cannot be used: with QT_SCALE_FACTOR='64' $past" "" \
        "$clean QT_QPA_PLATFORM=xcb DISPLAY=$resourced QT_SCALE_FACTOR=64 '$program'"
    # Where another platform starts after one that could not, Qt's lines on
    # the first are news, not the reason to end: they are passed on.
    fallback_err="$runtime/fallback.stderr"
    (cd "$runtime" && exec $clean QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=wayland-87 \
        DISPLAY=$resourced QT_FONT_DPI=96 "$program" 2>"$fallback_err" >/dev/null) &
    fallback=$!
    for _ in $(seq 200); do
        grep -q "Failed to create wl_display" "$fallback_err" 2>/dev/null && break
        kill -0 "$fallback" 2>/dev/null || break
        sleep 0.1
    done
    echo "--- a second platform that starts: still running"
    sed 's/^/    /' "$fallback_err"
    if ! kill -0 "$fallback" 2>/dev/null; then
        echo "FAIL a second platform that starts: the program ended"; failed=1
    elif ! grep -q "Failed to create wl_display" "$fallback_err"; then
        echo "FAIL a second platform that starts: Qt's line on the first is not passed on"; failed=1
    elif grep -q "^plotform: " "$fallback_err"; then
        echo "FAIL a second platform that starts: a line of ours"; failed=1
    fi
    kill "$fallback" 2>/dev/null
    wait "$fallback" 2>/dev/null
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
else
    echo "skipped: the X resource cases (Xvfb and xrdb are not installed; tools/install-deps.sh installs them)"
fi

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
    "X server that never answers, in Russian|$ru QT_QPA_PLATFORM=xcb DISPLAY=:$display|plotform: не удаётся открыть дисплей: X-сервер по адресу :$display не ответил за $limit с"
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
