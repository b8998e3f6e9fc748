#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: render-memory.sh <plot-render>. Under an address-space limit
# (ulimit -v) it writes the file, or ends by itself with one line of its own
# and status 1, leaving none: never a signal, a core or a hang. The limits lie
# well inside the ranges docs/export.md gives, measured on this build.
set -uo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/failure-cases.sh"

# AddressSanitizer reserves terabytes of address space before main.
if grep -qa '__asan_init' "$program"; then
    echo "skipped: AddressSanitizer cannot run under an address-space limit"
    exit 77
fi

# Short of address space fontconfig can read no font, takes its cache for
# spoilt and writes an empty one over it: the machine's, run as root, and
# every later program draws in another font. Its caches go to a folder of
# their own here; the machine's are still read.
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
cat >"$fonts/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$fonts/cache</cachedir>
  <include ignore_missing="yes">${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}</include>
</fontconfig>
XML
export FONTCONFIG_FILE="$fonts/fonts.conf"

# MiB | arguments and file | status | the line it must write (none when written)
cases=(
    # Where fontconfig, given no room, would write through its refused
    # allocations; which limit it crashes at moves with the library addresses.
    "69.92|figure.svg|1|plot-render: cannot start: out of memory"
    "69.97|figure.svg|1|plot-render: cannot start: out of memory"
    "70.02|figure.svg|1|plot-render: cannot start: out of memory"
    "118|--scale 8 figure.png|0|"
    "125|--scale 8 figure.png|0|"
    "88|--scale 4 figure.png|0|"
    "140|--scale 11 figure.png|1|plot-render: cannot write figure.png: there is no memory for the image"
    "90|figure.pdf|1|plot-render: cannot go on: out of memory"
    "110|figure.pdf|0|"
    "90|figure.svg|0|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r mebibytes arguments status line <<<"$row"
    name=${arguments##* }
    limited="ulimit -v $(awk -v m="$mebibytes" 'BEGIN { printf "%d", m * 1024 }'); '$program' $arguments"
    label="$arguments under $mebibytes MiB"
    if [[ $status -ne 0 ]]; then
        # Nothing is written, and nothing but what the case made is left.
        run_case "$label" "$status" "$line" "" \
            "$limited; s=\$?; test -z \"\$(find . -type f -print -quit)\" || { echo left: \$(find . -type f) >&2; exit 9; }; exit \$s"
        continue
    fi
    dir=$(mktemp -d)
    (cd "$dir" && timeout "${case_timeout:-20}" bash -c "$limited" 2>"$dir.stderr")
    got=$?
    echo "--- $label: status $got, $(file -b "$dir/$name" 2>&1)"
    sed 's/^/    /' "$dir.stderr"
    [[ $got -eq 0 ]] || { echo "FAIL $label: status $got"; failed=1; }
    [[ -s "$dir.stderr" ]] && { echo "FAIL $label: said something"; failed=1; }
    [[ -s "$dir/$name" ]] || { echo "FAIL $label: no file"; failed=1; }
    compgen -G "$dir/core*" >/dev/null && { echo "FAIL $label: a core file was left"; failed=1; }
    rm -rf "$dir" "$dir.stderr"
done
finish
