#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install-deps.sh <tools/install-deps.sh>. The installer with apt-get,
# dpkg-query and id standing in for themselves: it says what it installs
# before it does; while a package lock is held it waits and tries again, until
# its limit; it does not try again after any other error; without root it
# prints the command instead; and it takes a package as installed where dpkg
# has its dependency met, its triggers pending or not.
set -uo pipefail
installer=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
mkdir -p "$scratch/fake"
# apt-get fails as a held lock makes it fail, LOCKED times, then does what it is asked.
cat >"$scratch/fake/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*"
count=$(cat "$STATE/tries" 2>/dev/null || echo 0)
echo $((count + 1)) >"$STATE/tries"
if ((count < LOCKED)); then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
[[ -z ${BROKEN:-} ]] || { echo "E: Unable to locate package $BROKEN" >&2; exit 100; }
FAKE
# dpkg-query knows no package, or has each wanted and in the state PACKAGE_STATE.
cat >"$scratch/fake/dpkg-query" <<'FAKE'
#!/bin/sh
[ -n "$PACKAGE_STATE" ] || exit 1
case "$*" in
    *'${db:Status-Status}'*) printf '%s' "$PACKAGE_STATE" ;;
    *) printf 'install ok %s' "$PACKAGE_STATE" ;;
esac
FAKE
printf '#!/bin/sh\necho "$USER_ID"\n' >"$scratch/fake/id"
chmod +x "$scratch/fake/"*
run_set=$("$installer" --list run | tr '\n' ' ')
# The installer's wait between tries while the lock is held.
retry_wait=5

# label | environment | status | text the output must hold, in order, separated by ^
cases=(
    "free lock|LOCKED=0 USER_ID=0|0|installing with apt-get: ${run_set% }^apt-get -o DPkg::Lock::Timeout=300 update^apt-get -o DPkg::Lock::Timeout=^ install -y -q --no-install-recommends ${run_set% }"
    "lock held, then released|LOCKED=1 USER_ID=0 PLOTFORM_LOCK_WAIT=20|0|apt-get -o DPkg::Lock::Timeout=20 update^Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242^Waiting for it to release the package lock^apt-get -o DPkg::Lock::Timeout=^ update^apt-get -o DPkg::Lock::Timeout=^ install"
    "lock held past the limit|LOCKED=9 USER_ID=0 PLOTFORM_LOCK_WAIT=0|1|apt-get -o DPkg::Lock::Timeout=0 update^E: Could not get lock"
    "another error|LOCKED=0 BROKEN=nosuch USER_ID=0|1|apt-get -o DPkg::Lock::Timeout=300 update^E: Unable to locate package nosuch"
    "not root|LOCKED=0 USER_ID=1000|1|Install them with:^sudo apt-get install -y ${run_set% }"
    "installed, triggers pending|LOCKED=0 USER_ID=1000 PACKAGE_STATE=triggers-pending|0|"
    "installed|LOCKED=0 USER_ID=1000 PACKAGE_STATE=installed|0|"
    "half-configured|LOCKED=0 USER_ID=1000 PACKAGE_STATE=half-configured|1|sudo apt-get install -y ${run_set% }"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label environment want_status expected <<<"$row"
    state=$(mktemp -d)
    env PATH="$scratch/fake:$PATH" STATE="$state" PACKAGE_STATE= $environment "$installer" run \
        >"$state/out" 2>&1
    status=$?
    problems=()
    [[ $status -eq $want_status ]] || problems+=("status $status, not $want_status")
    rest=$(cat "$state/out")
    IFS='^' read -ra texts <<<"$expected"
    for text in "${texts[@]}"; do
        if [[ $rest == *"$text"* ]]; then rest=${rest#*"$text"}; else problems+=("no '$text' (in this order)"); fi
    done
    if [[ $label == "another error" && $(cat "$state/tries") -ne 1 ]]; then
        problems+=("apt-get tried $(cat "$state/tries") times after an error that is no lock")
    fi
    # After the wait between tries, apt-get is given what is left: at least that
    # wait less than before, however long a loaded machine took over the rest.
    if [[ $label == "lock held, then released" ]]; then
        mapfile -t given < <(grep -o 'Lock::Timeout=[0-9]*' "$state/out" | cut -d= -f2)
        if ((${#given[@]} != 3 || given[1] > given[0] - retry_wait || given[2] > given[1])); then
            problems+=("apt-get was given the lock timeouts '${given[*]}', not 20, then no more than $((20 - retry_wait)), then no more again")
        fi
    fi
    # With the lock free, the install is given what the update left of the
    # wait: the whole of it, or a second or so less on a loaded machine.
    if [[ $label == "free lock" ]]; then
        mapfile -t given < <(grep -o 'Lock::Timeout=[0-9]*' "$state/out" | cut -d= -f2)
        if ((${#given[@]} != 2 || given[1] > given[0] || given[1] < given[0] - retry_wait)); then
            problems+=("apt-get was given the lock timeouts '${given[*]}', not 300, then what was left of it")
        fi
    fi
    echo "--- $label: status $status"
    sed 's/^/    /' "$state/out"
    for problem in "${problems[@]}"; do echo "FAIL $label: $problem"; done
    [[ ${#problems[@]} -eq 0 ]] || failed=1
    rm -rf "$state"
done
exit $failed
