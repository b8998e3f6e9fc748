#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Qt-free part for one target of the table in CMakeLists.txt with
# the project's own flags, then runs it there (under qemu-user, wine, or here):
# plot-trace must print the golden stream byte for byte, in the IEEE default
# modes and in foreign ones, and every Qt-free suite must pass; the pow()
# check runs on the target's plot library. Exits 77 (skipped) with the reason
# when a tool is missing.
#   cross-check.sh NAME TOOLCHAIN COMPILER RUNNER SOURCE_DIR BUILD_DIR BUILD_TYPE
#                  BUILD_TYPE_FLAGS GENERATOR CTEST WIDTH LITTLE_ENDIAN_LOCALES
set -euo pipefail
name=$1 toolchain=$2 compiler=$3 runner=$4 source=$5 build=$6 build_type=$7 \
    build_type_flags=$8 generator=$9 ctest=${10} width=${11} locales=${12:-}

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
if [[ $runner == wine ]]; then
    # A prefix of its own in the build, made on the first run; no display, no
    # installers for .NET or HTML, no debug chatter.
    export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    trap 'wineserver -k 2>/dev/null || true' EXIT
fi

# Each step runs with its output in a log, shown only when the step fails.
# Steps started with `start` run in the background, `width` at a time (the
# programs under qemu and wine use one core each); `finish` waits for them and
# reports them in the order they were started.
started_steps=()
start() {
    local what=$1
    shift
    while (($(jobs -rp | wc -l) >= width)); do wait -n || true; done
    # A step that dies before it reports leaves no status, never last run's.
    rm -f "$build/$what.status"
    (
        begun=$SECONDS status=0
        "$@" >"$build/$what.log" 2>&1 || status=$?
        echo "$status $((SECONDS - begun))" >"$build/$what.status"
    ) &
    started_steps+=("$what")
}
finish() {
    wait
    local what status took failed=0
    for what in "${started_steps[@]}"; do
        status=1 took=0
        [[ ! -f $build/$what.status ]] || read -r status took <"$build/$what.status"
        if ((status == 0)); then
            echo "$name: $what ($took s)"
        else
            cat "$build/$what.log"
            echo "$name: $what failed"
            failed=1
        fi
    done
    started_steps=()
    ((failed == 0)) || exit 1
}
step() {
    start "$@"
    finish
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
    -DPLOTFORM_LITTLE_ENDIAN_LOCALES="$locales"
# Wine makes its prefix while the build runs, rather than on the first program.
[[ $runner != wine ]] || start wine-prefix wineboot --init
targets=(plot-trace plot_trace_in_foreign_modes pow_probe sqrt_probe comma_locales)
for suite in "${suites[@]}"; do targets+=("${suite##*/}"); done
start build cmake --build "$build" --parallel "$width" --target "${targets[@]}"
finish

# Byte for byte: a line end written as CR LF is a difference.
golden_stream() {
    local trace="$build/$1.out"
    run "$2" >"$trace" || return
    cmp "$golden" "$trace" || { diff "$golden" "$trace" | head -n 20; return 1; }
}
start golden-stream golden_stream plot-trace tools/plot-trace
start golden-stream-in-foreign-modes golden_stream foreign tests/fenv/plot_trace_in_foreign_modes
# The number-text tests read the locales the build made, in the target's byte order.
export LOCPATH="$build/tests/surface/locales"
# A thousand presses say nothing of the target's arithmetic that one press
# does not, and under qemu the tests of them would take most of the run.
for suite in "${suites[@]}"; do
    start "${suite##*/}" run "$suite" --gtest_brief=1 '--gtest_filter=-*Thousand*'
done
start pow-calls "$ctest" --test-dir "$build" -R '^plot\.build\.powers_stay_calls$' \
    --output-on-failure --no-tests=error
finish
echo "$name: the golden stream and every suite hold"
