#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the program's icon, a generic window (frame, title bar, close box),
# as app/icons/plotform-32.png and plotform-16.png. Run once; the PNGs are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/app/icons"
mkdir -p "$out"

# icon <size> <title bar height> <close box inset>
icon() {
    local s=$1 bar=$2 m=$(( $1 - 1 ))
    convert -size "${s}x${s}" xc:none +antialias \
        -fill white -stroke black -strokewidth 1 -draw "rectangle 0,1 ${m},$(( m - 1 ))" \
        -fill '#000080' -stroke black -draw "rectangle 0,1 ${m},$(( bar + 1 ))" \
        -fill '#c0c0c0' -stroke black \
        -draw "rectangle $(( m - bar + 1 )),3 $(( m - 2 )),$(( bar - 1 ))" \
        -strip -define png:color-type=6 "$out/plotform-${s}.png"
}

icon 32 7
icon 16 4
