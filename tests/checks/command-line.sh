#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: command-line.sh <plotform> <plot-trace> <version>. Each program's
# --help and --version (status 0, the answer on standard output, nothing on
# standard error, and no display needed), an argument it does not take
# (status 2, one line naming it, nothing on standard output, before a display
# or a platform is tried), and an answer that cannot be written (status 1 and
# the reason). Qt's own options still reach Qt.
set -uo pipefail
plotform=$1 trace=$2 version=$3
failed=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# No display of any kind, so that an answer that needed one would fail here.
bare="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$runtime"
# A platform that starts without a display and ends at once for want of a screen.
nofb="$bare QT_QPA_PLATFORM=linuxfb:fb=$runtime/fb0"

# label | command | status | first line of standard output | last line of standard error
cases=(
    "plotform --help|$bare '$plotform' --help|0|Usage: plotform [QT-OPTION]...|"
    "plotform -h|$bare '$plotform' -h|0|Usage: plotform [QT-OPTION]...|"
    "plotform --version|$bare '$plotform' --version|0|plotform $version|"
    "plotform --version after Qt's options|$bare '$plotform' -style Fusion -display :9 --version|0|plotform $version|"
    "plotform, --help as a Qt option's value|$nofb '$plotform' -qwindowtitle --help|1||plotform: cannot show the window: the linuxfb platform has no screen"
    "plotform, an unknown option, no display|$bare '$plotform' --frobnicate|2||plotform: unknown argument '--frobnicate' (see plotform --help)"
    "plotform, an unknown option, before a platform loads|$bare '$plotform' -platform nosuch --frobnicate|2||plotform: unknown argument '--frobnicate' (see plotform --help)"
    "plotform, an unknown option after Qt's|$bare '$plotform' -style Fusion -display :9 -reverse -style=Fusion --frobnicate|2||plotform: unknown argument '--frobnicate' (see plotform --help)"
    "plotform, an operand after Qt's option|$bare '$plotform' -style Fusion picture.png|2||plotform: unknown argument 'picture.png' (see plotform --help)"
    "plotform, an operand after --|$bare '$plotform' -- picture.png|2||plotform: unknown argument 'picture.png' (see plotform --help)"
    "plotform, an argument that would recolour the terminal|$bare '$plotform' $'\\e[31m'|2||plotform: unknown argument '\\x1b[31m' (see plotform --help)"
    "plotform, Qt's options taken|$nofb '$plotform' -style=Fusion -qwindowtitle T -qwindowgeometry +1+1 -reverse|1||plotform: cannot show the window: the linuxfb platform has no screen"
    "plotform, X11's options off X11|$nofb '$plotform' -display :9 -name n -geometry +1+1|1||plotform: cannot show the window: the linuxfb platform has no screen"
    "plotform --help to a full disk|$bare '$plotform' --help >/dev/full|1||plotform: cannot write: No space left on device"
    "plot-trace --help|'$trace' --help|0|Usage: plot-trace|"
    "plot-trace --version|'$trace' --version|0|plot-trace (plotform) $version|"
    "plot-trace, an argument|'$trace' -o trace.txt|2||plot-trace: unknown argument '-o' (it takes none)"
    "plot-trace --help, then more|'$trace' --help extra|2||plot-trace: unknown argument 'extra' (it takes none)"
    "plot-trace --version to a full disk|'$trace' --version >/dev/full|1||plot-trace: cannot write: No space left on device"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label command want_status want_out want_err <<<"$row"
    out=$(mktemp) err=$(mktemp)
    (cd "$runtime" && timeout 20 bash -c "$command" >"$out" 2>"$err")
    status=$?
    problems=()
    [[ $status -eq $want_status ]] || problems+=("status $status, not $want_status")
    if [[ -n $want_out ]]; then
        [[ $(head -n 1 "$out") == "$want_out" ]] || problems+=("standard output does not start: $want_out")
        [[ ! -s $err ]] || problems+=("standard error is not empty")
    elif [[ $command != *'>/dev/full' ]]; then
        [[ ! -s $out ]] || problems+=("standard output is not empty")
    fi
    if [[ -n $want_err ]]; then
        [[ $(tail -n 1 "$err") == "$want_err" ]] || problems+=("standard error does not end: $want_err")
        [[ $(grep -c "^${want_err%%:*}: " "$err") -eq 1 ]] || problems+=("not one line of ours on standard error")
    fi
    echo "--- $label: status $status"
    sed 's/^/    out: /' "$out"
    sed 's/^/    err: /' "$err"
    for problem in "${problems[@]}"; do echo "FAIL $label: $problem"; done
    [[ ${#problems[@]} -eq 0 ]] || failed=1
    rm -f "$out" "$err"
done
exit $failed
