#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs press_bench with repetitions and prints the median of every press and
# limit benchmark with its ratio to Limit/Pixels (and to Limit/Arithmetic),
# then the resident-memory check, measured in a process of its own.
#   bench-table.sh PRESS_BENCH [REPETITIONS]
set -euo pipefail

bench=${1:?usage: bench-table.sh PRESS_BENCH [REPETITIONS]}
repetitions=${2:-15}

runs=$(mktemp)
memory=$(mktemp)
trap 'rm -f "$runs" "$memory"' EXIT

# Repetitions interleaved in random order, so that a noisy moment on a shared
# machine falls on every benchmark alike rather than on one.
"$bench" --benchmark_filter='^(Press|Limit)/' --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_min_warmup_time=0.1 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$runs"
"$bench" --benchmark_filter='^Memory/' --benchmark_format=json >"$memory"

# Google Benchmark writes one JSON member per line, which is all this needs.
awk -v repetitions="$repetitions" '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
    /"num_cpus":/ { cpus = value($0) }
    /"mhz_per_cpu":/ { mhz = value($0) }
    /"run_name":/ { run = value($0) }
    /"aggregate_name":/ { aggregate = value($0) }
    /"real_time":/ { time[run, aggregate] = value($0) + 0 }
    /"time_unit":/ { unit[run] = value($0) }
    /"allocs\/op":/ { allocsPerOp[run, aggregate] = value($0) + 0 }
    /"allocs\/press":/ { allocsPerPress[run, aggregate] = value($0) + 0 }
    END {
        n = split("Press/Null Press/Recording Press/Raster Press/Window Limit/Arithmetic Limit/Pixels", order, " ")
        pixels = time["Limit/Pixels", "median"]
        arithmetic = time["Limit/Arithmetic", "median"]
        printf "press_bench: %d repetitions, %s cores at %s MHz\n\n", repetitions, cpus, mhz
        printf "%-18s %12s %8s %10s %12s %12s\n", "benchmark", "median", "cv", "x Pixels", "x Arithmetic", "allocs/press"
        for (i = 1; i <= n; ++i) {
            name = order[i]
            if (!((name, "median") in time)) continue
            median = time[name, "median"]
            ratio = ""
            if (name == "Press/Null" || name == "Limit/Arithmetic") ratio = sprintf("%.2f", median / arithmetic)
            allocs = ((name, "median") in allocsPerPress) ? sprintf("%.1f", allocsPerPress[name, "median"]) : "-"
            printf "%-18s %9.1f %-2s %7.1f%% %10.2f %12s %12s\n", name, median, unit[name],
                   100 * time[name, "cv"], median / pixels, ratio, allocs
        }
    }' "$runs"

awk '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); return line + 0 }
    /"presses":/ { presses = value($0) }
    /"rss_first_KiB":/ { first = value($0) }
    /"rss_growth_KiB":/ { growth = value($0) }
    END { printf "\nresident memory: %d KiB after the first press of a shown window, %+d KiB after %d presses\n", first, growth, presses }
' "$memory"
