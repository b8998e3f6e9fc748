#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check-man-page.sh <page> <text>... Formats the page as man does for a
# reader (and as lintian checks it), with groff's warnings on: it must format
# without a warning, and the formatted page must contain each <text>.
set -uo pipefail
page=$1
shift
command -v man >/dev/null || { echo "FAIL: man is not installed (tools/install-deps.sh installs man-db)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" \
    >"$scratch/page" 2>"$scratch/warnings"
status=$?
failures=0
if [[ $status -ne 0 || -s $scratch/warnings ]]; then
    cat "$scratch/warnings"; echo "FAIL: man exited $status with the warnings above"; failures=1
fi
for text in "$@"; do
    grep -qF -- "$text" "$scratch/page" || { echo "FAIL: the page does not say '$text'"; failures=1; }
done
exit $failures
