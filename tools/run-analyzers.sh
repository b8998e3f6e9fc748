#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis of the project's own code; any finding fails the run.
#   run-analyzers.sh clang-tidy BUILD_DIR   the product's sources (plot, surface, tools,
#                                           app, tests/support) with BUILD_DIR's compile
#                                           database and the checked-in .clang-tidy
#   run-analyzers.sh cppcheck               every source and test directory
# Both run in parallel on all cores (ANALYZE_JOBS overrides).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ANALYZE_JOBS:-$(nproc)}

run_clang_tidy() {
    local build=${1:?usage: run-analyzers.sh clang-tidy BUILD_DIR}
    local database="$build/compile_commands.json"
    [[ -f "$database" ]] || { echo "no compile database in $build" >&2; exit 2; }
    # The test bodies are left to cppcheck: clang-tidy spends minutes in GoogleTest's macros.
    local sources
    sources=$(grep -o '"file": *"[^"]*"' "$database" | sed 's/.*"file": *"//; s/"$//' |
        grep -E "^$root/(plot|surface|tools|app|tests/support)/[^/]+\.cpp$" | sort -u)
    [[ -n "$sources" ]] || { echo "no sources found in $database" >&2; exit 2; }
    local log
    log=$(mktemp)
    trap 'rm -f "$log"' RETURN
    local status=0
    xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet <<<"$sources" >"$log" 2>&1 || status=$?
    if [[ $status -ne 0 ]] || grep -qE ': (warning|error): ' "$log"; then
        cat "$log" >&2
        echo "clang-tidy: findings above" >&2
        exit 1
    fi
    echo "clang-tidy: $(wc -l <<<"$sources") files, no findings"
}

run_cppcheck() {
    cd "$root"
    cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
        --library=qt --library=googletest --inline-suppr -I . -I tests -j "$jobs" --quiet \
        --suppressions-list=tools/cppcheck-suppressions.txt --error-exitcode=1 \
        --template='{file}:{line}: {severity}: {message} [{id}]' \
        plot surface tools app tests
    echo "cppcheck: clean"
}

case "${1:-}" in
    clang-tidy) run_clang_tidy "${2:-}" ;;
    cppcheck) run_cppcheck ;;
    *) echo "usage: run-analyzers.sh clang-tidy BUILD_DIR | cppcheck" >&2; exit 2 ;;
esac
