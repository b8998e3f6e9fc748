#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: build-package.sh <cpack> <CPackConfig.cmake> <deb> <root>. Builds the
# .deb as `make package` does, into the directory of <deb>, and unpacks it
# with dpkg-deb into <root>, both made anew, for the checks that follow.
set -euo pipefail
cpack=$1 config=$2 deb=$3 root=$4
out=$(dirname "$deb")
rm -rf "$out" "$root"
mkdir -p "$out" "$root"
if ! "$cpack" --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1
fi
if [[ ! -f $deb ]]; then
    echo "FAIL: no $deb; cpack made:"; ls "$out"; exit 1
fi
dpkg-deb -x "$deb" "$root"
echo "$deb unpacked into $root"
