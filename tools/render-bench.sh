#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times plot-render writing PNG, SVG and PDF against gnuplot drawing the same
# figure into the same formats, side by side, and prints the medians and the
# sizes of the files. gnuplot gets the press's operations ready made, from
# plot-trace, and draws its points, lines and circles, its own tick labels
# and the marks' four lines; plot-render runs the press itself. plot-trace,
# the press written as text, is timed in the same rounds, and so is BEFORE,
# another plot-render, where one is given.
#   render-bench.sh PLOT_RENDER PLOT_TRACE [RUNS [BEFORE]]
set -euo pipefail

render=${1:?usage: render-bench.sh PLOT_RENDER PLOT_TRACE [RUNS [BEFORE]]}
trace=${2:?usage: render-bench.sh PLOT_RENDER PLOT_TRACE [RUNS [BEFORE]]}
runs=${3:-21}
before=${4:-}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (tools/install-deps.sh installs gnuplot-nox)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# KEEP=folder keeps the last files there, to look at.
keep=${KEEP:-}
"$trace" >"$work/press.txt"

# The figure from the operations: the area 369 dips square, the axes through
# the origin with a label at every whole number, the marks' lines as labels.
terminal_png='pngcairo size 369,369 font ",8"'
terminal_svg='svg size 369,369 font ",8"'
terminal_pdf='pdfcairo size 3.84in,3.84in font ",6"'
cat >"$work/figure.gp" <<'GP'
set output out
set margins 0, 0, 0, 0
set xrange [-3:3]
set yrange [-3:3]
unset border
unset key
set xzeroaxis lt -1
set yzeroaxis lt -1
set xtics axis -3, 1, 3 nomirror
set ytics axis -3, 1, 3 nomirror
set label "x = -0.8259999999999998" at -0.826, 0.564
set label "y = 0.564" at -0.826, 0.42
set label "x = 0.8260000000000015" at 0.826, -0.564
set label "y = -0.564" at 0.826, -0.708
ops = trace
plot ops using (strcol(1) eq "PSet" ? $2 : NaN):3 with dots lc rgb "black", \
     ops using (strcol(1) eq "Line" ? $2 : NaN):3:($4 - $2):($5 - $3) with vectors nohead lc rgb "black", \
     ops using (strcol(1) eq "Circle" ? $2 : NaN):3:4 with circles lc rgb "black"
GP

now() { date +%s%N; }
declare -A took
run_one() {
    local tool=$1 format=$2 start
    start=$(now)
    if [[ $tool == plot-render ]]; then
        "$render" "$work/render.$format"
    elif [[ $tool == before ]]; then
        "$before" "$work/before.$format"
    elif [[ $tool == plot-trace ]]; then
        "$trace" >/dev/null
    else
        local terminal_var="terminal_$format"
        gnuplot -e "set terminal ${!terminal_var}; out='$work/gnuplot.$format'; trace='$work/press.txt'" \
            "$work/figure.gp" 2>/dev/null
    fi
    took[$tool.$format]+="$(( ($(now) - start) / 1000 )) "
}

# Interleaved in a shuffled order each round, so that a noisy moment on a
# shared machine falls on every row alike.
jobs=(plot-render.png plot-render.svg plot-render.pdf gnuplot.png gnuplot.svg gnuplot.pdf plot-trace.txt)
[[ -n $before ]] && jobs+=(before.png before.svg before.pdf)
for ((i = 0; i < runs; i++)); do
    for job in $(printf '%s\n' "${jobs[@]}" | shuf); do
        run_one "${job%.*}" "${job##*.}"
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '| %-6s | %-22s | %-18s | %-14s | %-14s |\n' format "plot-render, ms (median)" "gnuplot, ms (median)" "plot-render, B" "gnuplot, B"
printf '|%s|%s|%s|%s|%s|\n' -------- ------------------------ -------------------- ---------------- ----------------
for format in png svg pdf; do
    r=$(median <<<"${took[plot-render.$format]}")
    g=$(median <<<"${took[gnuplot.$format]}")
    printf '| %-6s | %22.1f | %18.1f | %14d | %14d |\n' "$format" "$(awk "BEGIN { print $r / 1000 }")" \
        "$(awk "BEGIN { print $g / 1000 }")" "$(stat -c %s "$work/render.$format")" \
        "$(stat -c %s "$work/gnuplot.$format")"
done
ms() { awk "BEGIN { print $(median <<<"${took[$1]}") / 1000 }"; }
printf '\nplot-trace (the press as text): %.1f ms; plot-render PNG / plot-trace: %.2f\n' \
    "$(ms plot-trace.txt)" "$(awk -v r="$(ms plot-render.png)" -v t="$(ms plot-trace.txt)" 'BEGIN { print r / t }')"
if [[ -n $before ]]; then
    for format in png svg pdf; do
        printf 'before, %s: %.1f ms (now %.1f ms)\n' "$format" "$(ms "before.$format")" "$(ms "plot-render.$format")"
    done
fi
[[ -n $keep ]] && cp "$work"/render.* "$work"/gnuplot.* "$keep"/
echo "$runs runs each, interleaved; $(nproc) CPUs; $(gnuplot --version)"
