#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the program's icon, the figure it plots: a sheet of paper with the
# cubic crossing the circle and the two marks where they cross, as
# app/icons/plotform-SIZE.png for every size in the top CMakeLists.txt and as
# the scalable app/icons/plotform.svg. Run once; the files are committed.
#
# Each size is its own drawing, rendered at that size: strokes and marks are
# as many pixels as read well there, the frame and the axes fall on whole
# pixels, and the small sizes leave out the axes and the hatching. The
# scalable icon is the drawing made for 256 pixels. Needs python3 and
# rsvg-convert (librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/app/icons"
sizes=$(sed -n 's/^set(PLOTFORM_ICON_SIZES \(.*\))$/\1/p' "$root/CMakeLists.txt")
[[ -n $sizes ]] || { echo "no PLOTFORM_ICON_SIZES in CMakeLists.txt" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is needed" >&2; exit 1; }
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# drawing <size>: the SVG of the icon drawn for <size> pixels, on stdout.
drawing() {
    python3 - "$1" <<'EOF'
import math
import sys

S = int(sys.argv[1])

# What each size shows and how heavily, in pixels of that size.
pad = 0 if S <= 24 else round(S / 32)          # transparent room round the sheet
frame = max(1, round(S / 40))                  # the sheet's outline
radius = max(2.5, S / 12)                      # the sheet's corners
curve = {16: 1.5, 22: 1.75, 24: 1.75, 32: 2.0, 48: 2.5}.get(S, S / 26)
mark = S / 14 + 1.0                            # the marks' radius
axes = S >= 32
hatching = S >= 64

edge = pad + frame / 2                         # the outline's centre line
inner = S - 2 * (pad + frame)                  # the paper inside the outline
centre = S / 2
unit = inner / 2 / 1.4                         # the circle nearly fills the paper
# Where the cubic y = -x^3 meets the unit circle: x^2 + x^6 = 1.
cross = 0.8260313576541872


def px(x):
    return centre + unit * x


def py(y):
    return centre - unit * y


def whole(v, width):
    # A line of odd width centred on a pixel's middle, of even width on its edge.
    return round(v - width / 2) + width / 2


ink = "#1b2733"
out = []
out.append('<?xml version="1.0" encoding="UTF-8"?>')
out.append('<!-- SPDX-License-Identifier: MIT -->')
out.append(f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" '
           f'viewBox="0 0 {S} {S}">')
out.append('  <title>plotform</title>')
out.append('  <defs><clipPath id="paper">'
           f'<rect x="{pad + frame}" y="{pad + frame}" width="{inner}" height="{inner}"/>'
           '</clipPath></defs>')
out.append(f'  <rect x="{edge}" y="{edge}" width="{S - 2 * edge}" height="{S - 2 * edge}" '
           f'rx="{radius}" fill="#ffffff" stroke="{ink}" stroke-width="{frame}"/>')
out.append('  <g clip-path="url(#paper)" fill="none" stroke-linecap="butt">')
if hatching:
    # Between the circle and the cubic, on each side of the axis, as the program hatches.
    step = 1.0 / max(4, round(unit / 4))
    lines = []
    x = -1.0 + step
    while x < 1.0 - 1e-9:
        cubic = -x ** 3
        circle = math.sqrt(1 - x * x)
        top, bottom = (circle, cubic) if x < 0 else (cubic, -circle)
        if top > bottom:
            lines.append(f'M{px(x):.2f} {py(top):.2f}V{py(bottom):.2f}')
        x += step
    out.append(f'    <path d="{"".join(lines)}" stroke="#7fa7d6" '
               f'stroke-width="{max(1.0, S / 128):.2f}"/>')
if axes:
    width = max(1, round(S / 64))
    a = whole(centre, width)
    out.append(f'    <path d="M0 {a}H{S}M{a} 0V{S}" stroke="#8a96a3" stroke-width="{width}"/>')
out.append(f'    <circle cx="{centre}" cy="{centre}" r="{unit:.3f}" stroke="#1f7a4d" '
           f'stroke-width="{curve:.2f}"/>')
points = []
x = -1.4
while x <= 1.4 + 1e-9:
    points.append(f'{px(x):.2f} {py(-x ** 3):.2f}')
    x += 0.02
out.append(f'    <path d="M{" L".join(points)}" stroke="#1450a0" stroke-width="{curve:.2f}" '
           'stroke-linejoin="round"/>')
out.append('  </g>')
for sign in (-1, 1):
    x = sign * cross
    out.append(f'  <circle cx="{px(x):.2f}" cy="{py(-x ** 3):.2f}" r="{mark:.2f}" '
               f'fill="#d7263d" stroke="#ffffff" stroke-width="{max(1.0, S / 64):.2f}"/>')
out.append('</svg>')
print("\n".join(out))
EOF
}

for size in $sizes; do
    drawing "$size" >"$scratch/$size.svg"
    rsvg-convert --width "$size" --height "$size" "$scratch/$size.svg" -o "$out/plotform-$size.png"
done
drawing 256 >"$out/plotform.svg"
