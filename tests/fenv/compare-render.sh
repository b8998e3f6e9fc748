#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: compare-render.sh <plot-render> <plot-render in foreign modes>. Each
# file the second writes, its floating-point modes made foreign before main,
# is the first's byte for byte; a PDF's creation time is left out.
set -uo pipefail
clean=$1 foreign=$2
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The bytes of a file as compared: a PDF without the second it was made in.
comparable() {
    LC_ALL=C sed -E 's|/CreationDate \(D:[^)]*\)||' "$1"
}

# file name | arguments
rows=(
    "figure.svg|"
    "figure.pdf|"
    "figure.png|"
    "figure.png|--scale 1.5"
    # Read rounding upward, 2.3 is the next ratio up, and draws other pixels.
    "figure.png|--scale 2.3"
    # The largest image in a clean run; read, or multiplied, rounding upward a
    # pixel wider than the raster takes.
    "figure.png|--scale 11.101626016260161"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name arguments <<<"$row"
    for run in clean foreign; do
        mkdir -p "$scratch/$run"
        # shellcheck disable=SC2086 # the arguments are words
        (cd "$scratch/$run" && "${!run}" $arguments "$name") ||
            { echo "FAIL $arguments $name: the $run run ended with status $?"; failed=1; }
    done
    if cmp -s <(comparable "$scratch/clean/$name") <(comparable "$scratch/foreign/$name"); then
        echo "--- $arguments $name: the same"
    else
        echo "FAIL $arguments $name: differs in foreign modes"
        diff <(comparable "$scratch/clean/$name") <(comparable "$scratch/foreign/$name") | head -n 8
        failed=1
    fi
    rm -rf "$scratch/clean" "$scratch/foreign"
done
exit $failed
