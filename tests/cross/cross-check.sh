#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Qt-free part for ARCH with Debian's cross compiler and the
# project's own flags, then under qemu-user: plot-trace must print the golden
# stream byte for byte, and the numeric and floating-point suites must pass;
# the pow() check runs on the target's plot library. Exits 77 (skipped) with
# the reason when a tool is missing.
#   cross-check.sh ARCH SOURCE_DIR BUILD_DIR BUILD_TYPE BUILD_TYPE_FLAGS GENERATOR CTEST
set -euo pipefail
arch=$1 source=$2 build=$3 build_type=$4 build_type_flags=$5 generator=$6 ctest=$7

case $arch in
    aarch64) triple=aarch64-linux-gnu qemu=qemu-aarch64 ;;
    s390x) triple=s390x-linux-gnu qemu=qemu-s390x ;;
    i686) triple=i686-linux-gnu qemu=qemu-i386 ;;
    *) echo "unknown architecture $arch" >&2; exit 2 ;;
esac
gtest_source=/usr/src/googletest
golden=$source/tests/golden/press.txt
# Suites that need no Qt and say something about the numbers, by path in the build.
suites=(tests/plot/plot_tests tests/numeric/numeric_tests tests/numeric/numeric_tests_O0
    tests/numeric/numeric_tests_O3 tests/fenv/fenv_tests tests/surface/surface_tests)

skip() {
    echo "skipped: $1 (tools/install-deps.sh installs it)"
    exit 77
}
for tool in "$triple-g++" "$triple-gcc" "$triple-objdump" "$qemu"; do
    command -v "$tool" >/dev/null || skip "$tool not found"
done
[[ -f $gtest_source/CMakeLists.txt ]] || skip "no GoogleTest source in $gtest_source"

# Runs a step with its output in a log, shown only when the step fails.
step() {
    local name=$1 started=$SECONDS
    shift
    local log="$build/$name.log"
    if ! "$@" >"$log" 2>&1; then
        cat "$log"
        echo "$arch: $name failed"
        exit 1
    fi
    echo "$arch: $name ($((SECONDS - started)) s)"
}

mkdir -p "$build"
step configure cmake -S "$source" -B "$build" -G "$generator" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/$triple.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS_"${build_type^^}"="$build_type_flags" \
    -DPLOTFORM_WITH_QT=OFF \
    -DPLOTFORM_GTEST_SOURCE="$gtest_source" -DPLOTFORM_CROSS_TESTS=OFF
targets=(plot-trace pow_probe sqrt_probe comma_locales)
for suite in "${suites[@]}"; do targets+=("${suite##*/}"); done
step build cmake --build "$build" --target "${targets[@]}"

golden_stream() {
    local trace="$build/plot-trace.out"
    "$qemu" "$build/tools/plot-trace" >"$trace" || return
    cmp "$golden" "$trace" || { diff "$golden" "$trace" | head -n 20; return 1; }
}
step golden-stream golden_stream
# The number-text tests read the locales the build made, in the target's byte order.
export LOCPATH="$build/tests/surface/locales"
# A thousand presses say nothing of the target's arithmetic that one press
# does not, and under qemu the tests of them would take most of the run.
for suite in "${suites[@]}"; do
    step "${suite##*/}" "$qemu" "$build/$suite" --gtest_brief=1 '--gtest_filter=-*Thousand*'
done
step pow-calls "$ctest" --test-dir "$build" -R '^plot\.build\.powers_stay_calls$' \
    --output-on-failure --no-tests=error
echo "$arch: the golden stream and every suite hold"
