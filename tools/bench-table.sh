#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs press_bench with repetitions, interleaved in random order, and prints
# the medians: each press against the pixel and arithmetic limits, the raster
# press at each pixel ratio against the pixel limit that inks the same device
# pixels, the first click of a window at each ratio (warm, after earlier
# windows in the process, and cold, in a process of its own) against that
# press's raster work plus a plain copy of the picture's rows and against the
# bare window's click, and the resident memory (measured in a process of its
# own) against the bare window's. Where valgrind is installed, the presses
# and limits are counted in instructions too (press_count, beside
# PRESS_BENCH), which the machine's load does not move.
#   bench-table.sh PRESS_BENCH [REPETITIONS]
set -euo pipefail

bench=${1:?usage: bench-table.sh PRESS_BENCH [REPETITIONS]}
repetitions=${2:-15}
counter="$(dirname "$bench")/press_count"

runs=$(mktemp)
memory=$(mktemp)
trap 'rm -f "$runs" "$memory"' EXIT

# Repetitions interleaved in random order, so that a noisy moment on a shared
# machine falls on every benchmark alike rather than on one.
"$bench" --benchmark_filter='^(Press|Click|Limit|Copy|Repaint|Describe)/' \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_min_warmup_time=0.1 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$runs"
"$bench" --benchmark_filter='^Memory/' --benchmark_format=json >"$memory"

# Google Benchmark writes one JSON member per line, which is all this needs.
awk -v repetitions="$repetitions" '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
    /"num_cpus":/ { cpus = value($0) }
    /"mhz_per_cpu":/ { mhz = value($0) }
    /"run_name":/ { run = value($0); sub(/\/iterations:[0-9]+(\/manual_time)?$/, "", run) }
    /"aggregate_name":/ { aggregate = value($0) }
    /"real_time":/ { time[run, aggregate] = value($0) + 0 }
    /"allocs\/press":/ { allocs[run, aggregate] = value($0) + 0 }
    /"faults\/press":/ { faults[run, aggregate] = value($0) + 0 }
    function median(name) { return time[name, "median"] }
    function counter(table, name) { return ((name, "median") in table) ? sprintf("%.1f", table[name, "median"]) : "-" }
    END {
        pixels = median("Limit/Pixels/1")
        arithmetic = median("Limit/Arithmetic")
        printf "press_bench: %d repetitions, %s cores at %s MHz; medians in us\n\n", repetitions, cpus, mhz
        printf "%-20s %10s %7s %9s %13s %13s %13s\n", "benchmark", "median", "cv", "x Pixels", "x Arithmetic", "allocs/press", "faults/press"
        n = split("Press/Null Press/Recording Press/Raster/1 Press/RasterFirst/1 Press/Click/1 Press/ColdClick/1 Press/Again/1 Limit/Arithmetic Limit/Pixels/1 Describe/Figure", order, " ")
        for (i = 1; i <= n; ++i) {
            name = order[i]
            if (!((name, "median") in time)) continue
            ratio = (name == "Press/Null" || name == "Limit/Arithmetic") ? sprintf("%.2f", median(name) / arithmetic) : ""
            printf "%-20s %10.1f %6.1f%% %9.2f %13s %13s %13s\n", name, median(name), 100 * time[name, "cv"],
                   median(name) / pixels, ratio, counter(allocs, name), counter(faults, name)
        }
        printf "\n%-6s %9s %9s %13s %12s %10s %10s %9s %18s %13s\n", "ratio", "Raster", "Pixels", "Raster:Pixels", "RasterFirst", "Copy/Rows", "Repaint", "Click", "Click/(First+Copy)", "Repaint/Copy"
        for (r = 1; r <= 4; ++r) {
            first = median("Press/RasterFirst/" r); window = median("Press/Click/" r)
            copy = median("Copy/Rows/" r); repaint = median("Repaint/Picture/" r); limit = median("Limit/Pixels/" r)
            if (copy == 0 || limit == 0) continue
            printf "%-6d %9.1f %9.1f %13.2f %12.1f %10.1f %10.1f %9.1f %18.2f %13.2f\n", r, median("Press/Raster/" r), limit,
                   median("Press/Raster/" r) / limit, first, copy, repaint, window, window / (first + copy), repaint / copy
        }
        printf "\n%-6s %9s %11s %10s %9s %11s %14s %15s %13s\n", "ratio", "Click", "Click/Bare", "Click:Bare", "ColdClick", "faults", "Click/ColdBare", "Cold:ColdBare", "Cold:Warm"
        for (r = 1; r <= 4; ++r) {
            window = median("Press/Click/" r); bare = median("Click/Bare/" r)
            cold = median("Press/ColdClick/" r); coldBare = median("Click/ColdBare/" r)
            if (bare == 0 || coldBare == 0) continue
            printf "%-6d %9.1f %11.1f %10.2f %9.1f %11s %14.1f %15.2f %13.2f\n", r, window, bare, window / bare, cold,
                   counter(faults, "Press/ColdClick/" r), coldBare, cold / coldBare, cold / window
        }
        print "(Click and Click/Bare after earlier windows in the process; ColdClick and Click/ColdBare each the first of a process; faults: the cold click'"'"'s page faults)"
    }' "$runs"

# Instructions of one press, callgrind counting only the presses themselves.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null '--toggle-collect=*countedRuns*' \
        "$counter" "$1" "$presses" 2>&1 | awk -v n="$presses" '/refs:/ { gsub(/,/, "", $NF); print $NF / n }'
}
presses=5
if command -v valgrind >/dev/null && [[ -x $counter ]]; then
    null=$(instructions null)
    arithmetic=$(instructions arithmetic)
    printf '\ninstructions a press (callgrind): Press/Null %.0f, Limit/Arithmetic %.0f, x %.2f\n' \
        "$null" "$arithmetic" "$(awk -v a="$null" -v b="$arithmetic" 'BEGIN { print a / b }')"
    printf '%-6s %14s %14s %14s\n' ratio Raster Pixels Raster:Pixels
    for r in 1 2 3 4; do
        raster=$(instructions "raster/$r")
        pixels=$(instructions "pixels/$r")
        printf '%-6d %14.0f %14.0f %14.2f\n' "$r" "$raster" "$pixels" \
            "$(awk -v a="$raster" -v b="$pixels" 'BEGIN { print a / b }')"
    done
fi

awk '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); return line + 0 }
    /"presses":/ { presses = value($0) }
    /"rss_first_KiB":/ { first = value($0) }
    /"rss_growth_KiB":/ { growth = value($0) }
    /"rss_KiB":/ { bare = value($0) }
    END {
        printf "\nresident memory: %d KiB after the first press of a shown window, %+d KiB after %d presses;", first, growth, presses
        times = bare ? (first + growth) / bare : 0
        printf " the bare window %d KiB (x %.2f)\n", bare, times
    }
' "$memory"
