#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when the compiler has turned a pow() of the plot code into a
# multiplication or a square root.
set -euo pipefail
plot_lib=$1
probe_obj=$2

calls_in() { objdump -dr "$1" | grep -cE 'R_X86_64_PLT32[[:space:]]+pow-0x4' || true; }

probe_calls=$(calls_in "$probe_obj")
if [[ $probe_calls -ne 2 ]]; then
    echo "pow(x, 2.0) or pow(x, 0.5) was not left a call ($probe_calls of 2 calls remain)"
    exit 1
fi
plot_calls=$(calls_in "$plot_lib")
# Nine powers are written in the stages; inlining may copy them, never remove them.
if [[ $plot_calls -lt 9 ]]; then
    echo "only $plot_calls pow() calls left in $plot_lib"
    exit 1
fi
if objdump -d "$plot_lib" "$probe_obj" | grep -qE '\bv?sqrts[sd]\b'; then
    echo "a square root instruction stands where pow() was written"
    exit 1
fi
echo "pow() stays a call: $plot_calls call sites in the plot code"
