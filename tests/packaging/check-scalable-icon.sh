#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check-scalable-icon.sh <icon dir> <size>... The scalable icon is the
# same picture as the PNGs: rendered at each <size>, it equals plotform-SIZE.png
# pixel for pixel.
set -uo pipefail
icons=$1
shift
for tool in rsvg-convert compare; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (tools/install-deps.sh installs it)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
for size in "$@"; do
    rsvg-convert --width "$size" --height "$size" "$icons/plotform.svg" -o "$scratch/$size.png" ||
        { echo "FAIL: rsvg-convert at $size"; failures=1; continue; }
    differing=$(compare -metric AE "$scratch/$size.png" "$icons/plotform-$size.png" null: 2>&1)
    echo "$size: $differing pixels differ"
    [[ $differing == 0 ]] || failures=1
done
exit $failures
