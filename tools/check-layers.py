#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the rooms against their map, docs/architecture.md.

    check-layers.py ROOT

Fails, naming each finding, on:
- an include of a room's header from a room that may not use it;
- a room's CMake target linking another room's target it may not use;
- Qt in a room the map calls Qt-free;
- a cycle between components (X.h with X.cpp) anywhere in the rooms;
- a file of a room that the map does not name, or a room it does not list.
"""
import pathlib
import re
import sys

ROOMS_HEADING = "## The rooms"
# A room's row: | `room/` | uses, comma-separated | what it holds |
ROW = re.compile(r"^\|\s*`([a-z]+)/`\s*\|([^|]*)\|(.*)\|\s*$")
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([A-Za-z0-9_]+)\.h"', re.M)
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]+|qt[a-z]*)[>/]", re.M)
QT_FREE = ("No Qt", "Pure C++")
SOURCES = (".h", ".cpp")
# A room's target where its name is not the room's.
TARGET_OF = {"app": "plotform_app"}
LINK = re.compile(r"target_link_libraries\(\s*([A-Za-z0-9_.+-]+)([^)]*)\)", re.S)


class Room:
    def __init__(self, name, uses, text):
        self.name = name
        self.uses = uses
        self.text = text
        self.qt_free = any(mark in text for mark in QT_FREE)


def read_map(root):
    text = (root / "docs" / "architecture.md").read_text(encoding="utf-8")
    _, _, after = text.partition(ROOMS_HEADING)
    rooms = {}
    for line in after.splitlines():
        if line.startswith("## "):
            break
        match = ROW.match(line)
        if match:
            name, uses, what = match.groups()
            rooms[name] = Room(name, {u.strip() for u in uses.split(",") if u.strip()}, what)
    return rooms


def below(rooms, name, seen=None):
    """The rooms `name` may use: those it names and theirs in turn."""
    seen = set() if seen is None else seen
    for used in rooms[name].uses:
        if used not in seen and used in rooms:
            seen.add(used)
            below(rooms, used, seen)
    return seen


def sources(root, room):
    return sorted(p for p in (root / room).iterdir() if p.suffix in SOURCES)


def check_map(root, rooms, findings):
    for name, room in rooms.items():
        if not (root / name).is_dir():
            findings.append(f"docs/architecture.md: room {name}/ has no folder")
            continue
        for used in room.uses:
            if used not in rooms:
                findings.append(f"docs/architecture.md: {name}/ uses {used}, which is no room")
        for path in sources(root, name):
            names = (f"`{path.stem}`", f"`{path.name}`")
            if not any(n in room.text for n in names):
                findings.append(f"docs/architecture.md: {name}/{path.name} is not named in its room")
        for folder in (p for p in (root / name).iterdir() if p.is_dir()):
            if f"`{folder.name}/`" not in room.text:
                findings.append(f"docs/architecture.md: {name}/{folder.name}/ is not named in its room")
    for path in root.iterdir():
        if path.is_dir() and (path / "CMakeLists.txt").exists() and any(
            p.suffix in SOURCES for p in path.iterdir()
        ):
            if path.name not in rooms and path.name not in ("tests", "bench"):
                findings.append(f"docs/architecture.md: {path.name}/ holds sources but is no room")


def check_includes(root, rooms, findings):
    for name, room in rooms.items():
        allowed = below(rooms, name) | {name}
        for path in sources(root, name):
            text = path.read_text(encoding="utf-8")
            where = f"{name}/{path.name}"
            for used, header in PROJECT_INCLUDE.findall(text):
                if used in rooms and used not in allowed:
                    findings.append(f"{where}: includes {used}/{header}.h, but {name}/ may not use {used}/")
            if room.qt_free:
                for qt in QT_INCLUDE.findall(text):
                    findings.append(f"{where}: includes <{qt}>, but {name}/ is Qt-free")


def check_links(root, rooms, findings):
    targets = {TARGET_OF.get(name, name): name for name in rooms}
    for name in rooms:
        cmake = root / name / "CMakeLists.txt"
        if not cmake.exists():
            continue
        allowed = below(rooms, name) | {name}
        for _target, linked in LINK.findall(cmake.read_text(encoding="utf-8")):
            for word in linked.split():
                used = targets.get(word)
                if used is not None and used not in allowed:
                    findings.append(f"{name}/CMakeLists.txt: links {word}, but {name}/ may not use {used}/")


def components(root, rooms):
    """Each component's name (room/X) and the components it includes."""
    graph = {}
    for name in rooms:
        for path in sources(root, name):
            node = f"{name}/{path.stem}"
            text = path.read_text(encoding="utf-8")
            edges = graph.setdefault(node, set())
            for used, header in PROJECT_INCLUDE.findall(text):
                target = f"{used}/{header}"
                if target != node:
                    edges.add(target)
    return graph


def check_cycles(root, rooms, findings):
    graph = components(root, rooms)
    state = {}  # absent: not seen; 1: on the path; 2: done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                cycle = path[path.index(nxt):] + [nxt]
                findings.append("include cycle: " + " -> ".join(cycle))
            elif nxt not in state and nxt in graph:
                visit(nxt)
        path.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)


def main():
    if len(sys.argv) != 2:
        print("usage: check-layers.py ROOT", file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    rooms = read_map(root)
    if not rooms:
        print(f"check-layers: no rooms in {root}/docs/architecture.md", file=sys.stderr)
        return 1
    findings = []
    check_map(root, rooms, findings)
    check_includes(root, rooms, findings)
    check_links(root, rooms, findings)
    check_cycles(root, rooms, findings)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        return 1
    count = sum(len(sources(root, name)) for name in rooms)
    print(f"check-layers: {len(rooms)} rooms, {count} files, every include and link goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
