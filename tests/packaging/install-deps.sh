#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install-deps.sh <tools/install-deps.sh>. The installer with apt-get,
# dpkg-query and id standing in for themselves: it says what it installs
# before it does; while a package lock is held it waits and tries again, until
# its limit; it does not try again after any other error; and without root it
# prints the command instead.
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
printf '#!/bin/sh\nexit 1\n' >"$scratch/fake/dpkg-query"
printf '#!/bin/sh\necho "$USER_ID"\n' >"$scratch/fake/id"
chmod +x "$scratch/fake/"*
run_set=$("$installer" --list run | tr '\n' ' ')

# label | environment | status | text the output must hold, in order, separated by ^
cases=(
    "free lock|LOCKED=0 USER_ID=0|0|installing with apt-get: ${run_set% }^apt-get -o DPkg::Lock::Timeout=300 update^apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends ${run_set% }"
    "lock held, then released|LOCKED=1 USER_ID=0 PLOTFORM_LOCK_WAIT=20|0|Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242^Waiting for it to release the package lock^apt-get -o DPkg::Lock::Timeout=1^ update^apt-get -o DPkg::Lock::Timeout=1^ install"
    "lock held past the limit|LOCKED=9 USER_ID=0 PLOTFORM_LOCK_WAIT=0|1|apt-get -o DPkg::Lock::Timeout=0 update^E: Could not get lock"
    "another error|LOCKED=0 BROKEN=nosuch USER_ID=0|1|apt-get -o DPkg::Lock::Timeout=300 update^E: Unable to locate package nosuch"
    "not root|LOCKED=0 USER_ID=1000|1|Install them with:^sudo apt-get install -y ${run_set% }"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label environment want_status expected <<<"$row"
    state=$(mktemp -d)
    env PATH="$scratch/fake:$PATH" STATE="$state" $environment "$installer" run >"$state/out" 2>&1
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
    echo "--- $label: status $status"
    sed 's/^/    /' "$state/out"
    for problem in "${problems[@]}"; do echo "FAIL $label: $problem"; done
    [[ ${#problems[@]} -eq 0 ]] || failed=1
    rm -rf "$state"
done
exit $failed
