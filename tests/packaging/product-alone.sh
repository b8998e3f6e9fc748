#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: product-alone.sh <cmake> <source dir> <c++ compiler> <file list>.
# Configures the project as a packager would, with BUILD_TESTING=OFF, in a
# scratch directory where GoogleTest, Google Benchmark and Qt Test may not be
# found at all; builds it; and checks that it built the two programs and
# nothing else, looked up no test tool, and installs exactly <file list>; and,
# traced, that every file the configure and build read or ran belongs to the
# run-time set of tools/install-deps.sh (what `make run` installs), to what
# those packages depend on, or to Debian's base.
set -uo pipefail
cmake=$1 source=$2 compiler=$3 list=$4
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
failures=0
fail() { echo "FAIL: $*"; failures=1; }
run() {
    local what=$1; shift
    "$@" >"$scratch/log" 2>&1 || { cat "$scratch/log"; echo "FAIL: $what"; exit 1; }
}

# The seccomp filter stops the compilers only at the calls traced, which halves the build's time.
traced=(strace -f --seccomp-bpf -z -qq -e trace=openat,open,execve -A -o "$scratch/trace")
if ! strace -f --seccomp-bpf -qq -e trace=execve -o /dev/null true 2>"$scratch/strace.err"; then
    traced=()
    echo "not traced, so the run-time set is not checked: $(cat "$scratch/strace.err")"
fi
# Unoptimised and without debug information, the quickest build: the product
# reads the same files in every build type. Two compilers at a time, as CTest
# runs other tests beside it.
run "configure" "${traced[@]}" "$cmake" -S "$source" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_CXX_COMPILER="$compiler" \
    -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
run "build" "${traced[@]}" "$cmake" --build "$build" --parallel 2
if [[ ${#traced[@]} -gt 0 ]]; then
    run_set=$("$source/tools/install-deps.sh" --list run | tr '\n' ' ')
    # shellcheck disable=SC2086 # one package a word
    python3 "$here/packages-used.py" "$scratch/trace" "$source" "$scratch" $run_set || failures=1
fi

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
