#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: run-set.sh <cmake> <source dir> <c++ compiler>. What `make run` needs:
# its install step asks apt-get for the run-time set of tools/install-deps.sh
# and nothing more, and it builds the program alone. That the set is enough to
# build it is package.product_alone.builds' to show, from its traced build.
# `make package` asks for the package set alone and packs the product built alone.
set -uo pipefail
cmake=$1 source=$2 compiler=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

# make run, with apt-get, dpkg-query, id and cmake standing in for themselves:
# each says what it was asked, nothing is installed and no window opens.
mkdir -p "$scratch/fake" "$scratch/make-run/tools"
cp "$source/Makefile" "$scratch/make-run/"
cp "$source/tools/install-deps.sh" "$scratch/make-run/tools/"
for tool in apt-get cmake; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$scratch/asked" >"$scratch/fake/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$scratch/fake/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$scratch/fake/id"
chmod +x "$scratch/fake/"*
PATH=$scratch/fake:$PATH make -C "$scratch/make-run" run >"$scratch/make-run.log" 2>&1
run_set=$("$source/tools/install-deps.sh" --list run | tr '\n' ' ')
installs=$(grep '^apt-get .* install ' "$scratch/asked")
[[ $installs == *" ${run_set% }" ]] || fail "make run asked apt-get '$installs', not for the run set '$run_set'"
grep -qx 'cmake --preset run' "$scratch/asked" || fail "make run did not configure the run preset"
grep -qx 'cmake --build --preset run' "$scratch/asked" || fail "make run did not build the run preset"
sed 's/^/asked: /' "$scratch/asked"

# The run preset: no tests, and the build preset's one target is the program.
preset=$(python3 -c '
import json, sys
p = json.load(open(sys.argv[1]))
configure = next(c for c in p["configurePresets"] if c["name"] == "run")
build = next(b for b in p["buildPresets"] if b["name"] == "run")
print(configure["cacheVariables"]["BUILD_TESTING"], " ".join(build["targets"]))' "$source/CMakePresets.json")
[[ $preset == "OFF plotform" ]] || fail "the run preset is '$preset', not tests OFF and the target plotform"

# make package, the same way: the package set alone, the product built alone, then CPack.
printf '#!/bin/sh\necho "%s $*" >>"%s"\n' cpack "$scratch/asked" >"$scratch/fake/cpack"
chmod +x "$scratch/fake/cpack"
: >"$scratch/asked"
PATH=$scratch/fake:$PATH make -C "$scratch/make-run" package >"$scratch/make-package.log" 2>&1
package_set=$("$source/tools/install-deps.sh" --list package | tr '\n' ' ')
installs=$(grep '^apt-get .* install ' "$scratch/asked")
[[ $installs == *" ${package_set% }" ]] ||
    fail "make package asked apt-get '$installs', not for the package set '$package_set'"
for asked in 'cmake --preset package' 'cmake --build --preset package' 'cpack --preset package'; do
    grep -qxF "$asked" "$scratch/asked" || fail "make package did not run '$asked'"
done
sed 's/^/asked: /' "$scratch/asked"
testing=$(python3 -c '
import json, sys
p = json.load(open(sys.argv[1]))
print(next(c for c in p["configurePresets"] if c["name"] == "package")["cacheVariables"]["BUILD_TESTING"])' \
    "$source/CMakePresets.json")
[[ $testing == OFF ]] || fail "the package preset builds the tests"

exit $failures
