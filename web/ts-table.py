#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the Russian translation into a table for the web module or the page.

    ts-table.py TS_FILE OUTPUT CONTEXT...
    ts-table.py --script TS_FILE OUTPUT CONTEXT...

Writes one row a translated message of the contexts named: context, source
and its forms (three for a message with a count, Russian's one, few and
many; one otherwise), as C++ string literals. The description, the notice,
the failures and the button's words are what the module says. With
--script, a JavaScript module instead, for the words the page itself says:
`RUSSIAN`, a Map from each source to its translation.
"""
import json
import sys
import xml.etree.ElementTree as ET


def literal(text):
    """A C++ literal of the text, its UTF-8 as it stands."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def script(ts_file, output, contexts):
    """The page's own words, source to translation."""
    pairs = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") not in contexts:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            pairs.append([message.findtext("source"), translation.text or ""])
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Made by web/ts-table.py from translations/plotform_ru.ts; do not edit.\n")
        out.write(f"export const RUSSIAN = new Map({json.dumps(pairs, ensure_ascii=False, indent=0)});\n")


def main():
    if sys.argv[1] == "--script":
        ts_file, output, *contexts = sys.argv[2:]
        script(ts_file, output, contexts)
        return
    ts_file, output, *contexts = sys.argv[1:]
    rows = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        if name not in contexts:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
            forms += [forms[-1]] * (3 - len(forms))
            cells = [literal(name), literal(message.findtext("source"))]
            cells.append("{" + ", ".join(literal(f) for f in forms) + "}")
            rows.append("    {" + ", ".join(cells) + "},")
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Made by web/ts-table.py from translations/plotform_ru.ts; do not edit.\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
