#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes what clang-tidy checks: the project's sources, one file per target.

  tidy-units.py ROOT BUILD_DIR OUT_DIR [PATTERN]

Reads BUILD_DIR's compile database and keeps the sources under ROOT whose path
matches PATTERN. The sources that one target compiles with the same flags are
included, in order, by one file in OUT_DIR, and OUT_DIR gets a compile database
with that file's command. Qt's and the standard library's headers are then read
and matched once per target rather than once per source, which is most of what
clang-tidy spends. The name of each such file holds "UnifiedSource": the static
analyzer then treats the sources it includes as its own and follows paths
through them, as it would in each source alone. Prints the files to check, the
largest first.
"""

import json
import re
import shlex
import shutil
import sys
from pathlib import Path


def without_file(arguments):
    """The command less what names its source and its object."""
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in ("-o", "-c"):
            skip = True
        else:
            kept.append(argument)
    return kept


def target_of(arguments):
    """The target whose object the command writes, from its CMakeFiles/NAME.dir."""
    output = arguments[arguments.index("-o") + 1] if "-o" in arguments else ""
    return output.split(".dir/")[0] if ".dir/" in output else ""


def write_unit(root, out, name, sources):
    """One file that includes the sources, where clang-tidy finds the same
    .clang-tidy files as for the sources themselves: in a copy of their folder."""
    folder = Path(sources[0]).parent.relative_to(root)
    unit = out / folder / f"UnifiedSource-{name}.cpp"
    unit.parent.mkdir(parents=True, exist_ok=True)
    unit.write_text("".join(f'#include "{s}"  // NOLINT(bugprone-suspicious-include)\n'
                            for s in sources))
    for level in [folder, *folder.parents]:
        config = root / level / ".clang-tidy"
        if config.is_file():
            (out / level).mkdir(parents=True, exist_ok=True)
            shutil.copyfile(config, out / level / ".clang-tidy")
    return unit


def main():
    root, build, out = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    pattern = re.compile(sys.argv[4] if len(sys.argv) > 4 else ".*")
    database = json.loads((build / "compile_commands.json").read_text())

    units, seen = {}, set()
    for entry in database:
        source = str(Path(entry["directory"], entry["file"]))
        if (source in seen or not Path(source).is_relative_to(root)
                or not pattern.search(Path(source).relative_to(root).as_posix())):
            continue
        seen.add(source)
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        key = (target_of(arguments), tuple(without_file(arguments)))
        units.setdefault(key, {"directory": entry["directory"], "sources": []})["sources"].append(source)

    out.mkdir(parents=True, exist_ok=True)
    commands, checked = [], []
    for index, ((target, arguments), unit) in enumerate(units.items()):
        sources = unit["sources"]
        if len(sources) == 1:
            checked_file = sources[0]
        else:
            checked_file = str(write_unit(root, out, f"{index}-{Path(target).name}", sources))
        commands.append({"directory": unit["directory"], "file": checked_file,
                         "arguments": [*arguments, "-c", checked_file]})
        checked.append((len(sources), checked_file))
    (out / "compile_commands.json").write_text(json.dumps(commands, indent=1))
    for _, checked_file in sorted(checked, key=lambda c: -c[0]):
        print(checked_file)


if __name__ == "__main__":
    main()
