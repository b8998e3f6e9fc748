#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: check-desktop-names.sh <desktop entry> <metainfo>. What a desktop and
# a software centre show of the program: a name for people (in title case, not
# the command), in English and in Russian, the language of its button; a
# comment and keywords in both; and no web address, since the program has none
# that anyone serves.
set -uo pipefail
entry=$1 metainfo=$2
failures=0
fail() { echo "FAIL: $*"; failures=1; }
value() { sed -n "s/^$1=//p" "$entry"; }

name=$(value Name)
[[ $name =~ ^[[:upper:]] ]] || fail "Name '$name' is not in title case"
[[ $name != "$(value Exec | cut -d' ' -f1)" ]] || fail "Name is the command '$name'"
for key in 'Name\[ru\]' 'GenericName\[ru\]' 'Comment\[ru\]' 'Keywords\[ru\]'; do
    text=$(value "$key")
    # Cyrillic: the UTF-8 lead bytes 0xD0 and 0xD1.
    LC_ALL=C grep -q $'[\xd0\xd1]' <<<"$text" || fail "${key//\\/} '$text' is not Russian"
done
for key in Comment Keywords GenericName; do
    [[ -n $(value $key) ]] || fail "the entry has no $key"
done
grep -qF "<name>$name</name>" "$metainfo" || fail "the metainfo's name is not the entry's '$name'"
grep -qF "<name xml:lang=\"ru\">$(value 'Name\[ru\]')</name>" "$metainfo" ||
    fail "the metainfo's Russian name is not the entry's"
if grep -nE 'https?://' "$entry" "$metainfo"; then fail "a web address, above"; fi
grep -E '^(Name|GenericName|Comment|Keywords)' "$entry"
exit $failures
