#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install-check.sh <cmake> <build dir> <icon dir> <component id> <file list>.
# Installs the build into a scratch prefix and checks that a desktop finds the
# program there: exactly the files of <file list>, the desktop entry named by
# the component ID naming the installed program and icon, and the icon in the
# hicolor theme in every size, the same images the window shows.
set -uo pipefail
cmake=$1 build=$2 icons=$3 id=$4 list=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
fail() { echo "FAIL: $*"; failures=1; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1
fi

(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
sort "$list" >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/installed" || fail "the installed files are not those of $list"

entry=$prefix/share/applications/$id.desktop
if [[ ! -f $entry ]]; then
    fail "no desktop entry $entry"
else
    value() { sed -n "s/^$1=//p" "$entry"; }
    [[ $(value Type) == Application ]] || fail "Type is '$(value Type)'"
    exec_name=$(value Exec | cut -d' ' -f1)
    [[ -x $prefix/bin/$exec_name ]] || fail "Exec '$exec_name' is not the installed program"
    [[ -n $(value Name) ]] || fail "the entry has no Name"
    [[ $(value Icon) == "$id" ]] || fail "Icon is '$(value Icon)', not $id"
    [[ $(value StartupWMClass) == "$id" ]] || fail "StartupWMClass is '$(value StartupWMClass)', not $id"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
    else
        fail "desktop-file-validate is not installed (tools/install-deps.sh installs it)"
    fi
fi

theme=$prefix/share/icons/hicolor
for source in "$icons"/plotform-*.png; do
    size=${source##*/plotform-}
    size=${size%.png}
    icon=$theme/${size}x${size}/apps/$id.png
    if [[ ! -f $icon ]]; then
        fail "no icon $icon"
        continue
    fi
    cmp -s "$icon" "$source" || fail "$icon is not the window's icon $source"
    dimensions=$(identify -format '%wx%h' "$icon" 2>/dev/null)
    [[ $dimensions == "${size}x${size}" ]] || fail "$icon is $dimensions, not ${size}x${size}"
done
cmp -s "$theme/scalable/apps/$id.svg" "$icons/plotform.svg" || fail "no scalable icon $id.svg"

cat "$scratch/installed"
exit $failures
