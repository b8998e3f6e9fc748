#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layer check fails on each fault planted in a copy of the rooms.

    planted-faults.py ROOT CHECKER

Copies the rooms and their map, makes sure the copy passes, then plants one
fault at a time and expects the check to fail naming it.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

# (what is planted, file, text added at its top, words the finding must hold)
PLANTS = [
    ("the raster backend calls the window", "raster/RasterSurface.cpp",
     '#include "app/PlotForm.h"\n', "raster/ may not use app/"),
    ("the plot script sees the recording surface", "plot/PlotScript.cpp",
     '#include "recording/RecordingSurface.h"\n', "plot/ may not use recording/"),
    ("the figure's words take Qt", "description/FigureDescription.cpp",
     "#include <QString>\n", "description/ is Qt-free"),
    ("the raster target links the picture control", "raster/CMakeLists.txt",
     "target_link_libraries(raster PUBLIC picture)\n", "links picture"),
    ("a file the map does not name", "page/Stray.h",
     "#pragma once\n", "page/Stray.h is not named"),
    ("two components include each other", "recording/NumberText.h",
     '#include "recording/Transcript.h"\n', "include cycle"),
]


def copy_rooms(root, into):
    shutil.copytree(root / "docs", into / "docs")
    for path in root.iterdir():
        if path.is_dir() and (path / "CMakeLists.txt").exists() and path.name not in ("tests", "bench"):
            shutil.copytree(path, into / path.name, ignore=shutil.ignore_patterns("*.png"))


def run(checker, tree):
    return subprocess.run([sys.executable, checker, str(tree)], capture_output=True, text=True)


def main():
    root, checker = pathlib.Path(sys.argv[1]), sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        clean = pathlib.Path(scratch) / "clean"
        copy_rooms(root, clean)
        first = run(checker, clean)
        if first.returncode != 0:
            print("the unplanted copy fails:\n" + first.stderr, file=sys.stderr)
            return 1
        for n, (what, name, text, expected) in enumerate(PLANTS):
            tree = pathlib.Path(scratch) / f"plant{n}"
            shutil.copytree(clean, tree)
            target = tree / name
            old = target.read_text(encoding="utf-8") if target.exists() else ""
            target.write_text(text + old, encoding="utf-8")
            result = run(checker, tree)
            if result.returncode == 0 or expected not in result.stderr:
                failures += 1
                print(f"not caught: {what} ({name}); the check said:\n{result.stderr}", file=sys.stderr)
            else:
                print(f"caught: {what}: {result.stderr.strip().splitlines()[0]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
