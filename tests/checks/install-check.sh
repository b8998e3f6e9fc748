#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install-check.sh <cmake> <build dir> <icon dir>. Installs the build
# into a scratch prefix and checks that a desktop finds the program there:
# bin/, its .desktop entry naming that program and icon, and the icon in the
# hicolor theme at 32x32 and 16x16, the same images the window shows.
set -uo pipefail
cmake=$1 build=$2 icons=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
    cat "$prefix/install.log"; echo "FAIL: cmake --install"; exit 1
fi

program=$prefix/bin/plotform
[[ -x $program ]] || fail "no executable $program"

entry=$prefix/share/applications/plotform.desktop
if [[ ! -f $entry ]]; then
    fail "no desktop entry $entry"
else
    value() { sed -n "s/^$1=//p" "$entry"; }
    [[ $(value Type) == Application ]] || fail "Type is '$(value Type)'"
    exec_name=$(value Exec | cut -d' ' -f1)
    [[ -x $prefix/bin/$exec_name ]] || fail "Exec '$exec_name' is not the installed program"
    icon_name=$(value Icon)
    [[ -n $(value Name) ]] || fail "the entry has no Name"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
    else
        fail "desktop-file-validate is not installed (tools/install-deps.sh installs it)"
    fi
    for size in 32 16; do
        icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
        if [[ ! -f $icon ]]; then
            fail "no icon $icon for Icon=$icon_name"
            continue
        fi
        cmp -s "$icon" "$icons/plotform-$size.png" || fail "$icon is not the window's icon"
        dimensions=$(identify -format '%wx%h' "$icon" 2>/dev/null)
        [[ $dimensions == "${size}x${size}" ]] || fail "$icon is $dimensions, not ${size}x${size}"
    done
fi

find "$prefix" -type f ! -name install.log | sed "s|^$prefix/||" | sort
exit $failures
