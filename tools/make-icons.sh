#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the program's icon, a generic window (frame, title bar, close box), as
# app/icons/plotform-SIZE.png at 16, 32, 48, 64, 128 and 256 pixels and as the
# scalable app/icons/plotform.svg. Run once; the files are committed.
# 16 and 32 are drawn pixel by pixel; the larger sizes repeat their pixels
# (48 from 16, the others from 32), so every size stays crisp.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/app/icons"
mkdir -p "$out"

# icon <size> <title bar height>: the frame fills rows 1 to size-2, the bar
# and the close box sit at its top.
icon() {
    local s=$1 bar=$2 m=$(( $1 - 1 ))
    convert -size "${s}x${s}" xc:none +antialias \
        -fill white -stroke black -strokewidth 1 -draw "rectangle 0,1 ${m},$(( m - 1 ))" \
        -fill '#000080' -stroke black -draw "rectangle 0,1 ${m},$(( bar + 1 ))" \
        -fill '#c0c0c0' -stroke black \
        -draw "rectangle $(( m - bar + 1 )),3 $(( m - 2 )),$(( bar - 1 ))" \
        -strip -define png:color-type=6 "$out/plotform-${s}.png"
}

# enlarge <from> <factor>: every pixel of plotform-FROM.png as a square block.
enlarge() {
    local from=$1 factor=$2
    convert "$out/plotform-${from}.png" -scale "$(( factor * 100 ))%" \
        -strip -define png:color-type=6 "$out/plotform-$(( from * factor )).png"
}

# The 32-pixel drawing on a 32-unit canvas: each 1-unit stroke covers exactly
# the pixels the PNG inks, so the SVG at 64, 128 or 256 is the enlarged PNG.
svg() {
    local bar=7
    cat >"$out/plotform.svg" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-License-Identifier: MIT -->
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <title>plotform</title>
  <g stroke="#000000" stroke-width="1">
    <rect x="0.5" y="1.5" width="31" height="29" fill="#ffffff"/>
    <rect x="0.5" y="1.5" width="31" height="$bar" fill="#000080"/>
    <rect x="$(( 32 - bar )).5" y="3.5" width="$(( bar - 3 ))" height="$(( bar - 4 ))" fill="#c0c0c0"/>
  </g>
</svg>
EOF
}

icon 32 7
icon 16 4
enlarge 16 3
enlarge 32 2
enlarge 32 4
enlarge 32 8
svg
