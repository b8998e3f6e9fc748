#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: run-set.sh <cmake> <source dir> <c++ compiler>. What `make run` needs:
# its install step asks apt-get for the run-time set of tools/install-deps.sh
# and nothing more, and it builds the program alone; and that set is enough:
# the program configured with tests off and built under strace opens and runs
# only files of the set, of the packages it depends on, or of Debian's base.
set -uo pipefail
cmake=$1 source=$2 compiler=$3
skip=77
here=$(cd "$(dirname "$0")" && pwd)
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

if ! strace -f -o /dev/null true 2>"$scratch/strace.err"; then
    echo "skipped: strace cannot trace here: $(cat "$scratch/strace.err")"
    exit $skip
fi
# Debug: the quickest build; every file it reads or runs is one the others would too.
# Two compilers at a time, as CTest runs other tests beside it.
strace -f -z -qq -e trace=openat,open,execve -o "$scratch/trace" \
    "$cmake" -S "$source" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF >"$scratch/build.log" 2>&1 &&
    strace -f -z -qq -e trace=openat,open,execve -o "$scratch/trace" -A \
        "$cmake" --build "$scratch/build" --target plotform --parallel 2 >>"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; fail "the program did not build with tests off"; exit 1; }
[[ -x $scratch/build/app/plotform ]] || fail "the build made no app/plotform"

python3 "$here/packages-used.py" "$scratch/trace" "$source" "$scratch" $run_set || failures=1
exit $failures
