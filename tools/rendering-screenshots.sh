#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: rendering-screenshots.sh <plotform> <out dir>
# The screenshots of docs/rendering.md: the window after one press at pixel
# ratios 1, 1.5 and 2, in a dark theme, and the icon at several sizes on a
# light and a dark panel. Each window runs in a private Xvfb under openbox;
# the press is a mouse click on the middle of Com1, wherever the layout put it.
# The dark theme is Qt's GTK platform theme (qt6-gtk-platformtheme) with
# Adwaita dark.
set -euo pipefail
program=$1
out=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shot <name> <env...>: the window, frame left out, after one press.
shot() {
    local name=$1 display=:$(( 90 + RANDOM % 100 ))
    shift
    Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    local xvfb=$!
    sleep 0.5
    DISPLAY=$display openbox --config-file "$root/tests/e2e/openbox-rc.xml" >/dev/null 2>&1 &
    local wm=$!
    sleep 0.3
    env -u QT_SCALE_FACTOR -u QT_QPA_PLATFORMTHEME -u GTK_THEME DISPLAY="$display" "$@" \
        "$program" >"$scratch/$name.log" 2>&1 &
    local app=$!
    local window=""
    for _ in $(seq 50); do
        window=$(DISPLAY=$display xdotool search --name '^Form1$' 2>/dev/null | head -1) && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "no window for $name" >&2; exit 1; }
    sleep 0.5
    # Com1's middle, in twips of the 5844 x 6324 client area.
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
    DISPLAY=$display xdotool mousemove --window "$window" \
        $(( WIDTH * 2826 / 5844 )) $(( HEIGHT * 6006 / 6324 )) click 1
    # Off the button, onto the form's margin, so that it is not shown hovered.
    sleep 0.5
    DISPLAY=$display xdotool mousemove --window "$window" 2 2
    sleep 0.3
    DISPLAY=$display import -window "$window" "$out/$name.png"
    kill "$app" "$wm" "$xvfb"
    wait "$app" "$wm" "$xvfb" 2>/dev/null || true
}

shot window-ratio-1
shot window-ratio-1.5 QT_SCALE_FACTOR=1.5
shot window-ratio-2 QT_SCALE_FACTOR=2
shot window-dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

# The icon as a panel shows it, each size at its own size.
icons="$root/app/icons"
for panel in light:'#f6f5f4' dark:'#242424'; do
    convert -background "${panel#*:}" \
        "$icons/plotform-16.png" "$icons/plotform-24.png" "$icons/plotform-32.png" \
        "$icons/plotform-48.png" "$icons/plotform-64.png" "$icons/plotform-128.png" \
        -bordercolor "${panel#*:}" -border 6 -gravity center +append -strip \
        "$out/icon-${panel%%:*}.png"
done
