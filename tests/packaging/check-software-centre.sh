#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check-software-centre.sh <desktop entry> <metainfo> <changelog>. What
# a desktop and a software centre take beyond the names: the entry asks for
# startup notification (the busy cursor until the window shows); the metainfo
# rates every OARS 1.1 subject, each "none", and its release carries the
# changelog's latest items as notes, one each.
set -uo pipefail
entry=$1 metainfo=$2 changelog=$3
failures=0
fail() { echo "FAIL: $*"; failures=1; }

grep -qx 'StartupNotify=true' "$entry" || fail "the entry has no StartupNotify=true"

subjects="violence-cartoon violence-fantasy violence-realistic violence-bloodshed violence-sexual
violence-desecration violence-slavery violence-worship drugs-alcohol drugs-narcotics
drugs-tobacco sex-nudity sex-themes sex-homosexuality sex-prostitution sex-adultery
sex-appearance language-profanity language-humor language-discrimination social-chat
social-info social-audio social-location social-contacts money-purchasing money-gambling"
grep -q '<content_rating type="oars-1.1">' "$metainfo" || fail "no OARS 1.1 content rating"
for subject in $subjects; do
    grep -qF "<content_attribute id=\"$subject\">none</content_attribute>" "$metainfo" ||
        fail "the rating does not say $subject is none"
done
rated=$(grep -c '<content_attribute ' "$metainfo")
[[ $rated -eq $(wc -w <<<"$subjects") ]] || fail "$rated subjects rated, not the $(wc -w <<<"$subjects") of OARS 1.1"

# The latest entry's items, up to its trailer line.
items=$(sed '/^ -- /q' "$changelog" | grep -c '^  \* ')
notes=$(sed -n '/<release /,/<\/release>/p' "$metainfo" | grep -c '<li>')
[[ $items -gt 0 && $notes -eq $items ]] ||
    fail "the release has $notes notes, the changelog's latest entry $items items"
first=$(sed -n 's/^  \* //p' "$changelog" | head -n 1)
grep -qF "<li>${first%% *}" "$metainfo" || fail "the first note is not the changelog's first item"
exit $failures
