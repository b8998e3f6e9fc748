#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: render-cli.sh <plot-render> <version>. With no display in its
# environment it writes each format; a bad command line ends with one line and
# status 2, a failed write (the file's, or the answer to --help or --version)
# with one line naming the reason, status 1, and no file left behind. A file
# past the size limit is such a failure: the signal is left as the shell has it.
set -uo pipefail
program=$(realpath "$1")
version=$2
source "$(dirname "$0")/failure-cases.sh"

# Nothing that could lead it to a display or a session.
bare=(env -i PATH=/usr/bin:/bin HOME=/nonexistent)

# file name | arguments | what `file` says of it
written=(
    "figure.png||PNG image data, 369 x 369, 8-bit/color RGB"
    "figure.svg||SVG Scalable Vector Graphics image"
    "figure.pdf||PDF document"
    "scaled.png|--scale 1.5|PNG image data, 554 x 554, 8-bit/color RGB"
    "scaled.png|--scale=2|PNG image data, 738 x 738, 8-bit/color RGB"
    "LOUD.PNG||PNG image data, 369 x 369"
)
for row in "${written[@]}"; do
    IFS='|' read -r name arguments kind <<<"$row"
    dir=$(mktemp -d)
    # shellcheck disable=SC2086 # the arguments are words
    (cd "$dir" && "${bare[@]}" "$program" $arguments "$name" 2>"$dir/stderr")
    status=$?
    echo "--- $arguments $name: status $status, $(file -b "$dir/$name" 2>&1)"
    [[ $status -eq 0 ]] || { echo "FAIL $name: status $status"; failed=1; }
    [[ -s "$dir/stderr" ]] && { echo "FAIL $name: said something:"; cat "$dir/stderr"; failed=1; }
    file -b "$dir/$name" | grep -qF "$kind" || { echo "FAIL $name: not $kind"; failed=1; }
    [[ $(ls -A "$dir" | wc -l) -eq 2 ]] || { echo "FAIL $name: more files:"; ls -A "$dir"; failed=1; }
    rm -rf "$dir"
done

for option in --help -h; do
    out=$("$program" "$option" 2>&1) || { echo "FAIL $option: status $?"; failed=1; }
    grep -q "^Usage: plot-render \[--scale R\] FILE" <<<"$out" || { echo "FAIL $option: $out"; failed=1; }
done
out=$("$program" --version 2>&1)
[[ "$out" == "plot-render $version" ]] || { echo "FAIL --version: $out"; failed=1; }

# label | status | the line it must write | command
cases=(
    "an unknown option|2|plot-render: unknown option --bogus|'$program' --bogus figure.png"
    "an unknown extension|2|plot-render: figure.jpg: unknown file type; the name must end in .png, .svg or .pdf|'$program' figure.jpg"
    "no extension|2|plot-render: figure: unknown file type; the name must end in .png, .svg or .pdf|'$program' figure"
    "no file|2|plot-render: one output file is needed (see --help)|'$program'"
    "two files|2|plot-render: one output file is needed (see --help)|'$program' a.png b.png"
    "no ratio|2|plot-render: --scale needs a ratio|'$program' figure.png --scale"
    "a ratio of words|2|plot-render: --scale two: not a positive number|'$program' --scale two figure.png"
    "a zero ratio|2|plot-render: --scale 0: not a positive number|'$program' --scale 0 figure.png"
    "a negative ratio|2|plot-render: --scale -1: not a positive number|'$program' --scale -1 figure.png"
    "an endless ratio|2|plot-render: --scale inf: not a positive number|'$program' --scale inf figure.png"
    "a ratio past the image cap|2|plot-render: --scale 12: the image would be wider than 4096 pixels|'$program' --scale 12 figure.png"
    "a ratio past what an int holds|2|plot-render: --scale 1e19: the image would be wider than 4096 pixels|'$program' --scale 1e19 figure.png"
    "a ratio below a pixel, for a vector file too|2|plot-render: --scale 0.001: the image would be less than a pixel wide|'$program' --scale 0.001 figure.svg"
    "the least ratio a double holds|2|plot-render: --scale 5e-324: the image would be less than a pixel wide|'$program' --scale=5e-324 figure.pdf"
    "--help to a full device|1|plot-render: cannot write: No space left on device|'$program' --help >/dev/full"
    "-h to a closed output|1|plot-render: cannot write: Bad file descriptor|'$program' -h >&-"
    "--version to a full device|1|plot-render: cannot write: No space left on device|'$program' --version >/dev/full"
    "--help past the size limit|1|plot-render: cannot write: File too large|head -c 8192 /dev/zero >long; ulimit -f 4; '$program' --help >>long; s=\$?; rm long; (exit \$s)"
    "a folder that is not there|1|plot-render: cannot write gone/figure.png: No such file or directory|'$program' gone/figure.png"
    "a full disk|1|plot-render: cannot write figure.svg: File too large|ulimit -f 4; '$program' figure.svg"
    "a full disk, for an image|1|plot-render: cannot write figure.png: File too large|ulimit -f 4; '$program' --scale 2 figure.png"
    "the name of a folder|1|plot-render: cannot write folder.pdf: Filename refers to a directory|mkdir folder.pdf; '$program' folder.pdf"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label status line command <<<"$row"
    # Nothing is written, and nothing but what the case made is left.
    run_case "$label" "$status" "$line" "" \
        "$command; s=\$?; test -z \"\$(find . -type f -print -quit)\" || { echo left: \$(find . -type f) >&2; exit 9; }; exit \$s"
done

# A failed write leaves an earlier file of the name as it was.
dir=$(mktemp -d)
echo "an earlier file" >"$dir/figure.pdf"
(cd "$dir" && ulimit -f 4 && "$program" figure.pdf 2>/dev/null)
status=$?
[[ $status -eq 1 && "$(cat "$dir/figure.pdf")" == "an earlier file" && $(ls -A "$dir" | wc -l) -eq 1 ]] ||
    { echo "FAIL earlier file: status $status, $(ls -A "$dir")"; failed=1; }
rm -rf "$dir"
finish
