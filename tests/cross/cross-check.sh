#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Qt-free part for one target of the table in CMakeLists.txt with
# the project's own flags, then runs it there (under qemu-user, wine, or here):
# plot-trace must print the golden stream byte for byte, in the IEEE default
# modes and in foreign ones, and every Qt-free suite must pass; the pow()
# check runs on the target's plot library. Exits 77 (skipped) with the reason
# when a tool is missing.
#   cross-check.sh NAME TOOLCHAIN COMPILER RUNNER SOURCE_DIR BUILD_DIR BUILD_TYPE
#                  BUILD_TYPE_FLAGS GENERATOR CTEST JOBS
set -euo pipefail
name=$1 toolchain=$2 compiler=$3 runner=$4 source=$5 build=$6 build_type=$7 \
    build_type_flags=$8 generator=$9 ctest=${10} jobs=${11}

gtest_source=/usr/src/googletest
golden=$source/tests/golden/press.txt
# The suites that need no Qt, by path in the build.
suites=(tests/plot/plot_tests tests/numeric/numeric_tests tests/numeric/numeric_tests_O0
    tests/numeric/numeric_tests_O3 tests/fenv/fenv_tests tests/surface/surface_tests
    tests/failure/failure_tests)

skip() {
    echo "skipped: $1 (tools/install-deps.sh installs it)"
    exit 77
}
command -v "$compiler" >/dev/null || skip "$compiler not found"
[[ $runner == - ]] || command -v "$runner" >/dev/null || skip "$runner not found"
[[ -f $gtest_source/CMakeLists.txt ]] || skip "no GoogleTest source in $gtest_source"
if [[ $toolchain == clang-libc++ ]]; then
    echo '#include <version>' | "$compiler" -stdlib=libc++ -x c++ -E - >/dev/null 2>&1 ||
        skip "no libc++ for $compiler"
fi

mkdir -p "$build"
# The tests' own code at -O0 where doubles are evaluated as doubles: it computes
# the same there and builds in far less time. Where arithmetic runs wider (the
# x87), a test's results depend on its optimisation, so it keeps the build's.
tests_unoptimised=OFF
printf '#include <cfloat>\n#if FLT_EVAL_METHOD == 0\nint narrow;\n#else\n#error wide\n#endif\n' |
    "$compiler" -x c++ -fsyntax-only - 2>/dev/null && tests_unoptimised=ON
if [[ $runner == wine ]]; then
    # A prefix of its own in the build, made on the first run; no display, no
    # installers for .NET or HTML, no debug chatter.
    export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    trap 'wineserver -k 2>/dev/null || true' EXIT
fi

# Runs a step with its output in a log, shown only when the step fails.
step() {
    local what=$1 started=$SECONDS
    shift
    local log="$build/$what.log"
    if ! "$@" >"$log" 2>&1; then
        cat "$log"
        echo "$name: $what failed"
        exit 1
    fi
    echo "$name: $what ($((SECONDS - started)) s)"
}

# A program of the build, run on the target.
run() {
    local program=$build/$1
    shift
    [[ -f $program.exe ]] && program+=.exe
    if [[ $runner == - ]]; then "$program" "$@"; else "$runner" "$program" "$@"; fi
}

step configure cmake -S "$source" -B "$build" -G "$generator" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS_"${build_type^^}"="$build_type_flags" \
    -DPLOTFORM_WITH_QT=OFF \
    -DPLOTFORM_GTEST_SOURCE="$gtest_source" -DPLOTFORM_CROSS_TESTS=OFF \
    -DPLOTFORM_TESTS_UNOPTIMISED=$tests_unoptimised
targets=(plot-trace plot_trace_in_foreign_modes pow_probe sqrt_probe comma_locales)
for suite in "${suites[@]}"; do targets+=("${suite##*/}"); done
step build cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

# Byte for byte: a line end written as CR LF is a difference.
golden_stream() {
    local trace="$build/$1.out"
    run "$2" >"$trace" || return
    cmp "$golden" "$trace" || { diff "$golden" "$trace" | head -n 20; return 1; }
}
step golden-stream golden_stream plot-trace tools/plot-trace
step golden-stream-in-foreign-modes golden_stream foreign tests/fenv/plot_trace_in_foreign_modes
# The number-text tests read the locales the build made, in the target's byte order.
export LOCPATH="$build/tests/surface/locales"
# A thousand presses say nothing of the target's arithmetic that one press
# does not, and under qemu the tests of them would take most of the run.
for suite in "${suites[@]}"; do
    step "${suite##*/}" run "$suite" --gtest_brief=1 '--gtest_filter=-*Thousand*'
done
step pow-calls "$ctest" --test-dir "$build" -R '^plot\.build\.powers_stay_calls$' \
    --output-on-failure --no-tests=error
echo "$name: the golden stream and every suite hold"
