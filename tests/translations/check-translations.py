#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks a translation of the program's words.

    check-translations.py complete TS
        fails on a text with no translation, or one still marked unfinished,
        naming its source text;
    check-translations.py current TS LUPDATE SCRATCH SOURCE...
        runs lupdate on the sources into a scratch .ts and fails on a text
        the sources mark that TS lacks, or one TS holds that they no longer mark.
"""
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def untranslated(path):
    found = []
    for context, message in messages(path):
        translation = message.find("translation")
        forms = [f.text for f in translation.iter("numerusform")] or [translation.text]
        unfinished = translation.get("type") in ("unfinished", "vanished", "obsolete")
        if unfinished or not all(f and f.strip() for f in forms):
            found.append(f"{context}: {message.findtext('source')!r}")
    return found


def sources(path):
    return {(context, message.findtext("source")) for context, message in messages(path)}


def complete(ts):
    missing = untranslated(ts)
    for line in missing:
        print(f"untranslated in {ts}: {line}")
    return 1 if missing else 0


def current(ts, lupdate, scratch, roots):
    scratch = pathlib.Path(scratch)
    scratch.mkdir(parents=True, exist_ok=True)
    fresh = scratch / pathlib.Path(ts).name
    fresh.unlink(missing_ok=True)
    subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", *roots, "-ts", str(fresh)],
                   check=True)
    marked, kept = sources(fresh), sources(ts)
    for context, text in sorted(marked - kept):
        print(f"marked in the sources but missing from {ts}: {context}: {text!r}")
    for context, text in sorted(kept - marked):
        print(f"in {ts} but no longer marked in the sources: {context}: {text!r}")
    return 1 if marked != kept else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "complete":
        sys.exit(complete(sys.argv[2]))
    if len(sys.argv) > 5 and sys.argv[1] == "current":
        sys.exit(current(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]))
    sys.exit(__doc__)
