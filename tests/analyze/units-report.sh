#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy checks a target's sources in one file; that must hide none of
# their findings. A copy of the runner checks a three-file target: clean, it
# passes; with a finding of a matcher check or of the static analyzer's path
# checks planted in the last file, it fails and names that file and line.
#   units-report.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A project of its own: the runner, the project's .clang-tidy, one target in plot/.
setup() {
    local root=$scratch/$1
    mkdir -p "$root/tools" "$root/plot" "$root/build"
    cp "$source/tools/run-analyzers.sh" "$source/tools/tidy-units.py" "$root/tools/"
    cp "$source/.clang-tidy" "$root/"
    printf 'int fixtureA(int v) {\n    return v + 1;\n}\n' >"$root/plot/A.cpp"
    printf 'int fixtureB(int v) {\n    return v - 1;\n}\n' >"$root/plot/B.cpp"
    local file entries=()
    for file in A B C; do
        entries+=("{\"directory\": \"$root/build\", \"file\": \"$root/plot/$file.cpp\",
  \"command\": \"c++ -std=c++20 -o plot/CMakeFiles/plot.dir/$file.cpp.o -c $root/plot/$file.cpp\"}")
    done
    (IFS=,; echo "[${entries[*]}]") >"$root/build/compile_commands.json"
    echo "$root"
}

# case name, the last file's body, the finding it must give (empty: none).
check() {
    local name=$1 body=$2 finding=$3 root output status=0
    root=$(setup "$name")
    printf '%s\n' "$body" >"$root/plot/C.cpp"
    output=$(ANALYZE_JOBS=2 bash "$root/tools/run-analyzers.sh" clang-tidy "$root/build" 2>&1) || status=$?
    if [[ -z $finding ]]; then
        [[ $status -eq 0 && $output == *"3 files in 1 runs"* ]] ||
            { echo "FAIL $name: the clean target did not pass as one run:"; echo "$output"; failures=1; }
    elif [[ $status -eq 0 || $output != *"plot/C.cpp:$finding"* ]]; then
        echo "FAIL $name: no finding at plot/C.cpp:$finding (status $status):"
        echo "$output"
        failures=1
    fi
    echo "$name: checked"
}

check clean $'int fixtureC(int v) {\n    return v * 2;\n}' ""
check matcher $'int* fixtureC() {\n    return 0;\n}' "2:12: error: use nullptr [modernize-use-nullptr"
check analyzer $'int fixtureC(bool b) {\n    int* p = nullptr;\n    if (b) return *p;\n    return 0;\n}' \
    "3:19: error: Dereference of null pointer"
exit $failures
