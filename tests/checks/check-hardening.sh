#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that an executable carries the hardening the build asks for: PIE,
# full RELRO (GNU_RELRO and BIND_NOW), a stack that is not executable, the
# stack protector, and with --fortify the checked variants of libc calls.
# Usage: check-hardening.sh [--fortify] EXECUTABLE
set -euo pipefail

fortify=0
if [[ "${1:-}" == "--fortify" ]]; then
    fortify=1
    shift
fi
binary=${1:?usage: check-hardening.sh [--fortify] EXECUTABLE}

failures=0
check() {
    local what=$1
    shift
    if "$@" >/dev/null; then
        echo "ok: $what"
    else
        echo "MISSING: $what" >&2
        failures=$((failures + 1))
    fi
}

header=$(readelf -hW "$binary")
segments=$(readelf -lW "$binary")
dynamic=$(readelf -dW "$binary")
symbols=$(readelf --dyn-syms -W "$binary")

check "position-independent executable" grep -q 'Type: *DYN' <<<"$header"
check "PIE flag" grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic"
check "GNU_RELRO segment" grep -q 'GNU_RELRO' <<<"$segments"
check "BIND_NOW (full RELRO)" grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
check "non-executable stack" grep -Eq 'GNU_STACK +(0x[0-9a-f]+ +){5}RW ' <<<"$segments"
check "stack protector (__stack_chk_fail)" grep -q '__stack_chk_fail' <<<"$symbols"
if [[ $fortify -eq 1 ]]; then
    check "fortified libc calls (__*_chk)" grep -Eq '__[a-z_]+_chk@' \
        < <(grep -v '__stack_chk_fail' <<<"$symbols")
fi

if [[ $failures -ne 0 ]]; then
    echo "$binary: $failures hardening check(s) failed" >&2
    exit 1
fi
