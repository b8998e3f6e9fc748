#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: product-alone.sh <cmake> <source dir> <c++ compiler> <file list>.
# Configures the project as a packager would, with BUILD_TESTING=OFF, in a
# scratch directory where GoogleTest, Google Benchmark and Qt Test may not be
# found at all; builds it; and checks that it built the two programs and
# nothing else, looked up no test tool, and installs exactly <file list>.
set -uo pipefail
cmake=$1 source=$2 compiler=$3 list=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
failures=0
fail() { echo "FAIL: $*"; failures=1; }
run() {
    local what=$1; shift
    "$@" >"$scratch/log" 2>&1 || { cat "$scratch/log"; echo "FAIL: $what"; exit 1; }
}

# Debug: the quickest build; the product is the same code in every build type.
run "configure" "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
run "build" "$cmake" --build "$build"

looked_up=$(grep -E '^(GTest|GMock|benchmark|Qt6Test)_DIR|^PLOTFORM_(CLANG_TIDY|CPPCHECK)' \
    "$build/CMakeCache.txt")
[[ -z $looked_up ]] || fail "the product's configuration looked up test tools: $looked_up"

programs=$(cd "$build" && find . -path ./CMakeFiles -prune -o -type f -executable -print |
    sed 's|.*/||' | sort | tr '\n' ' ')
[[ $programs == "plot-render plot-trace plotform " ]] ||
    fail "built the programs '$programs', not plot-render, plot-trace and plotform"

run "install" "$cmake" --install "$build" --prefix "$scratch/prefix"
diff -u <(sort "$list") <(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort) ||
    fail "the product alone does not install the files of $list"
exit $failures
