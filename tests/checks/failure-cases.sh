# SPDX-License-Identifier: MIT
# Sourced by the scripts that run a program where it must fail cleanly.
#
#   run_case LABEL STATUS OURS KEPT COMMAND
#
# Runs COMMAND (a shell command line, so that it may set variables and
# redirect) in an empty directory with core dumps allowed. The case passes
# when the program exits by itself with STATUS, leaves no core file, and its
# standard error holds exactly one line of ours (one that starts as OURS
# does, up to its first colon), OURS itself, as its last line; KEPT, when
# not empty, must be found among the lines before it.
# A case is stopped after case_timeout seconds (20 unless set).
# `finish` ends the script: status 1 if any case failed.

failed=0
# Without this a crash could pass unseen: the kernel writes no core at 0.
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"
echo "core files: limit $(ulimit -c), pattern $(cat /proc/sys/kernel/core_pattern 2>/dev/null)"

run_case() {
    local label=$1 want_status=$2 ours=$3 kept=$4 command=$5
    local dir err status ours_lines last problems=()
    dir=$(mktemp -d)
    err="$dir.stderr"
    (cd "$dir" && timeout "${case_timeout:-20}" bash -c "$command" 2>"$err" >/dev/null)
    status=$?
    ours_lines=$(grep -c "^${ours%%:*}: " "$err")
    last=$(tail -n 1 "$err")

    [[ $status -eq $want_status ]] || problems+=("status $status, not $want_status")
    [[ $ours_lines -eq 1 ]] || problems+=("$ours_lines lines of ours, not 1")
    [[ "$last" == "$ours" ]] || problems+=("last line is not: $ours")
    if [[ -n "$kept" ]] && ! head -n -1 "$err" | grep -qF -- "$kept"; then
        problems+=("missing: $kept")
    fi
    if compgen -G "$dir/core*" >/dev/null; then problems+=("a core file was left"); fi

    echo "--- $label: status $status"
    sed 's/^/    /' "$err"
    for problem in "${problems[@]}"; do echo "FAIL $label: $problem"; done
    [[ ${#problems[@]} -eq 0 ]] || failed=1
    rm -rf "$dir" "$err"
}

finish() {
    exit $failed
}
