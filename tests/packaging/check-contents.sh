#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check-contents.sh <deb> <root> <file list> <version>. The unpacked
# package holds exactly <file list> under usr/, its metainfo and desktop entry
# validate together as installed, and its control fields carry the project's
# version, the shared libraries dpkg-shlibdeps found and Qt's Wayland platform,
# its description no entity, and its plot-render writes each format with no display.
set -uo pipefail
deb=$1 root=$2 list=$3 version=$4
failures=0
fail() { echo "FAIL: $*"; failures=1; }

unpacked=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
diff -u <(sed 's|^|usr/|' "$list" | sort) <(echo "$unpacked") ||
    fail "the package's files are not those of $list"

appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
# Each as "name (>= version)", the form dpkg-shlibdeps gives.
depended=$(field Depends | sed 's/, /\n/g' | cut -d' ' -f1,2)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library (>=" <<<"$depended" || fail "Depends names no version of $library"
done
# apt and software centres show the description as written: no XML entity in it.
if field Description | grep -nE '&([a-zA-Z]+|#[0-9]+);'; then
    fail "the description shows an entity, above"
fi
# Native Wayland windows come with Qt's Wayland platform; Qt's dialogs speak
# the program's language with Qt's translations.
[[ $(field Recommends) == "qt6-wayland, qt6-translations-l10n" ]] ||
    fail "Recommends is '$(field Recommends)', not qt6-wayland, qt6-translations-l10n"

# The packaged plot-render draws each format from a shell with no display.
scratch=$(mktemp -d)
for name in figure.png figure.svg figure.pdf; do
    env -i PATH=/usr/bin:/bin "$root/usr/bin/plot-render" "$scratch/$name" ||
        fail "the packaged plot-render did not write $name"
done
file -b "$scratch/figure.png" | grep -q "^PNG image data, 369 x 369" || fail "figure.png is no PNG"
grep -q "<svg " "$scratch/figure.svg" || fail "figure.svg is no SVG"
[[ $(head -c 5 "$scratch/figure.pdf") == "%PDF-" ]] || fail "figure.pdf is no PDF"
rm -rf "$scratch"

echo "$unpacked"
dpkg-deb --field "$deb" Package Version Architecture Section Priority Maintainer Depends Recommends
exit $failures
