#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page's module with the wasm toolchain into a build of its
# own, with the masks this build's plot-masks wrote: the folder the other web
# tests serve. Exits 77 (skipped) with the reason when the toolchain is missing.
#   build-web.sh SOURCE_DIR BUILD_DIR MASKS GENERATOR
set -euo pipefail
source=$1 build=$2 masks=$3 generator=$4

skip() {
    echo "skipped: $1 (tools/install-deps.sh web installs it)"
    exit 77
}
command -v clang++-14 >/dev/null || skip "clang++-14 not found"
command -v wasm-ld-14 >/dev/null || skip "wasm-ld-14 (lld-14) not found"
[[ -f /usr/lib/wasm32-wasi/libc.a ]] || skip "no wasi-libc"
[[ -f /usr/lib/wasm32-wasi/libc++.a ]] || skip "no libc++ for wasm32-wasi"

cmake -S "$source" -B "$build" -G "$generator" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/wasm32-wasi.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DPLOTFORM_WITH_QT=OFF -DBUILD_TESTING=OFF \
    -DPLOTFORM_HARDEN=OFF -DPLOTFORM_WEB_MASKS="$masks" >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --parallel 2
