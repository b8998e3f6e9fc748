#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis of the project's own code; any finding fails the run.
#   run-analyzers.sh clang-tidy BUILD_DIR   the product's sources (every room, tools,
#                                           app, tests/support) with BUILD_DIR's compile
#                                           database and the checked-in .clang-tidy
#   run-analyzers.sh cppcheck               every source and test directory
# Both run in parallel on all cores (ANALYZE_JOBS overrides).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ANALYZE_JOBS:-$(nproc)}

run_clang_tidy() {
    local build=${1:?usage: run-analyzers.sh clang-tidy BUILD_DIR}
    [[ -f "$build/compile_commands.json" ]] || { echo "no compile database in $build" >&2; exit 2; }
    # Not local: the trap below runs after the function has returned.
    units=$(mktemp -d)
    # Gone however the run ends: a finding exits from here.
    trap 'rm -rf "$units"' EXIT
    # The test bodies are left to cppcheck: clang-tidy spends minutes in GoogleTest's macros.
    # A target's sources are checked in one run: see tidy-units.py.
    local checked
    checked=$(python3 "$root/tools/tidy-units.py" "$root" "$build" "$units" \
        '^(drawing|recording|page|description|raster|export|picture|startup|plot|app|tools|tests/support)/[^/]+\.cpp$')
    [[ -n "$checked" ]] || { echo "no sources found in $build/compile_commands.json" >&2; exit 2; }
    local status=0
    xargs -P "$jobs" -n 1 clang-tidy -p "$units" --quiet <<<"$checked" >"$units/log" 2>&1 || status=$?
    if [[ $status -ne 0 ]] || grep -qE ': (warning|error): ' "$units/log"; then
        cat "$units/log" >&2
        echo "clang-tidy: findings above" >&2
        exit 1
    fi
    local alone included
    alone=$(grep -vc UnifiedSource- <<<"$checked" || true)
    included=$(find "$units" -name 'UnifiedSource-*.cpp' -exec cat {} + | grep -c '^#include' || true)
    echo "clang-tidy: $((alone + included)) files in $(wc -l <<<"$checked") runs, no findings"
}

run_cppcheck() {
    cd "$root"
    cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
        --library=qt --library=googletest --inline-suppr -I . -I tests -j "$jobs" --quiet \
        --suppressions-list=tools/cppcheck-suppressions.txt --error-exitcode=1 \
        --template='{file}:{line}: {severity}: {message} [{id}]' \
        drawing recording page description raster export picture startup plot app tools tests
    echo "cppcheck: clean"
}

case "${1:-}" in
    clang-tidy) run_clang_tidy "${2:-}" ;;
    cppcheck) run_cppcheck ;;
    *) echo "usage: run-analyzers.sh clang-tidy BUILD_DIR | cppcheck" >&2; exit 2 ;;
esac
