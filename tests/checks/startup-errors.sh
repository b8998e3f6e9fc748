#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: startup-errors.sh <plotform>. Starts it where it cannot show its
# window: no X server, no Wayland compositor, a framebuffer with no device, a
# platform that does not exist. Each time it must exit with status 1 by
# itself, with one line of ours last, naming what was tried. Where no display
# could be opened, that line is all: Qt's own words on what it tried, and its
# advice to reinstall the program, are said again by ours (libwayland's own
# line on a missing XDG_RUNTIME_DIR stays: it writes to standard error itself).
# Where the display opened and the window cannot be shown, Qt's lines on why
# stay before ours.
set -uo pipefail
program=$1
source "$(dirname "$0")/failure-cases.sh"

for display in 87 88; do
    if [[ -e /tmp/.X11-unix/X$display ]]; then
        echo "display :$display exists here; cannot test a missing one"; exit 1
    fi
done
# A runtime directory of its own, so that no compositor of this machine answers.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
clean="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE"
clean+=" -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u QT_QPA_PLATFORMTHEME"
clean+=" XDG_RUNTIME_DIR=$runtime"
nofb="QT_QPA_PLATFORM=linuxfb:fb=$runtime/fb0"
escape=$'\e[31m'

# Standard error holds our line and nothing else.
only_ours() {
    local label=$1 command=$2 err
    err=$(cd "$runtime" && timeout 20 bash -c "$command" 2>&1 >/dev/null)
    if [[ $(printf '%s\n' "$err" | wc -l) -ne 1 ]]; then
        echo "FAIL $label: Qt's lines are on standard error besides ours"
        failed=1
    fi
}

# label | environment | arguments | the line of ours | a line of Qt's that must stay ("-": none may)
cases=(
    "no DISPLAY|QT_QPA_PLATFORM=xcb||plotform: cannot open a display: no X server: DISPLAY is not set|-"
    "DISPLAY=:87|DISPLAY=:87||plotform: cannot open a display: no X server at :87|-"
    "-display :88 over DISPLAY=:87|DISPLAY=:87|-display :88|plotform: cannot open a display: no X server at :88|-"
    "a DISPLAY that would recolour the terminal|DISPLAY='$escape:87'||plotform: cannot open a display: no X server at \\x1b[31m:87|-"
    "Wayland, no compositor|QT_QPA_PLATFORM=wayland||plotform: cannot open a display: no Wayland compositor at wayland-0|-"
    "WAYLAND_DISPLAY, no DISPLAY|WAYLAND_DISPLAY=wayland-87||plotform: cannot open a display: no Wayland compositor at wayland-87; no X server: DISPLAY is not set|-"
    "Wayland, no XDG_RUNTIME_DIR (libwayland says so itself)|env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland||plotform: cannot open a display: no Wayland compositor: XDG_RUNTIME_DIR is not set|error: XDG_RUNTIME_DIR is invalid or not set"
    "an absolute WAYLAND_DISPLAY, no XDG_RUNTIME_DIR|env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$runtime/wayland-87||plotform: cannot open a display: no Wayland compositor at $runtime/wayland-87|-"
    "linuxfb, no device|$nofb||plotform: cannot show the window: the linuxfb platform has no screen|linuxfb: Failed to initialize screen"
    "an unknown platform|QT_QPA_PLATFORM=nosuch||plotform: cannot open a display: there is no platform plugin \"nosuch\"|-"
    "-platform, unknown||-platform nosuch2|plotform: cannot open a display: there is no platform plugin \"nosuch2\"|-"
    "an unknown style, no screen|$nofb|-style nosuch|plotform: cannot show the window: the linuxfb platform has no screen|invalid style override 'nosuch'"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label environment arguments line kept <<<"$row"
    command="$clean $environment '$program' $arguments"
    if [[ $kept == - ]]; then
        run_case "$label" 1 "$line" "" "$command"
        only_ours "$label" "$command"
    else
        run_case "$label" 1 "$line" "$kept" "$command"
    fi
done
finish
