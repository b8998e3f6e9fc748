#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# plot-render's PNG at each ratio given, as DIR/f-R.png.
#   render-pngs.sh PLOT_RENDER DIR RATIO...
set -euo pipefail
render=$1 dir=$2
shift 2
mkdir -p "$dir"
for ratio in "$@"; do
    QT_QPA_PLATFORM=offscreen "$render" --scale "$ratio" "$dir/f-$ratio.png"
done
