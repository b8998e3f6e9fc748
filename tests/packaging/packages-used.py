# SPDX-License-Identifier: MIT
"""packages-used.py <strace output> <source dir> <scratch dir> <package>...
Every file the traced processes opened or ran that an installed package owns
must belong to one of <package>, to what they depend on (Depends and
Pre-Depends, not Recommends), or to Debian's base (the essential and required
packages a minimal system starts with). Prints the packages used; exits 1 and
names the files of any other package.

Some tools look at what a machine happens to have and go on without it; what
they find is no need of the build, and is left out (PROBES).

The package database is dpkg's, in DPKG_ADMINDIR where that is set, as
dpkg-query reads it.
"""
import glob
import os
import re
import subprocess
import sys

trace, source, scratch, *wanted = sys.argv[1:]
ADMINDIR = os.environ.get("DPKG_ADMINDIR", "/var/lib/dpkg")

# A package's files and its dependencies are on the system in every state
# but these, as dpkg's own checks of Breaks and Conflicts count it: an
# install running beside the build leaves packages triggers-pending,
# triggers-awaited, half-configured or unpacked, their files in place.
GONE = ("not-installed", "config-files")

# Qt's CMake files run pkg-config where it is installed, and every file it
# then reads is its own; the linker reads every file of ld.so.conf.d and loads
# every plugin in bfd-plugins, with the libraries they need; glibc reads the
# locale aliases if the locales package put them there.
PROBE_PROGRAMS = ("/usr/bin/pkg-config", "/usr/bin/pkgconf", "/usr/bin/x86_64-linux-gnu-pkg-config")
PROBE_FILES = re.compile(r"^/usr/lib/bfd-plugins/|^/etc/ld\.so\.conf\.d/|^/usr/share/locale/locale\.alias$")


def installed():
    """Each installed package: its fields, by name without architecture."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${binary:Package}\t${Essential}\t${Priority}\t${Depends}\t"
         "${Pre-Depends}\t${Provides}\t${db:Status-Status}\n"],
        capture_output=True, text=True, check=True).stdout
    packages = {}
    for line in out.splitlines():
        name, essential, priority, depends, predepends, provides, status = line.split("\t")
        if status in GONE:
            continue
        packages[name.split(":")[0]] = (essential == "yes", priority, f"{depends}, {predepends}",
                                        provides)
    return packages


def closure(packages, roots):
    """The roots and everything they depend on, through any installed alternative."""
    providers = {}
    for name, (_, _, _, provides) in packages.items():
        for provided in re.split(r",\s*", provides):
            if provided:
                providers.setdefault(provided.split()[0].split(":")[0], set()).add(name)
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen or name not in packages:
            continue
        seen.add(name)
        for clause in re.split(r",\s*", packages[name][2]):
            for alternative in clause.split("|"):
                dep = alternative.strip().split(" ")[0].split(":")[0]
                if dep:
                    todo.extend({dep} | providers.get(dep, set()))
    return seen


def owners():
    """Each packaged file, by path, to its package."""
    owned = {}
    for listing in glob.glob(os.path.join(ADMINDIR, "info", "*.list")):
        name = os.path.basename(listing)[: -len(".list")].split(":")[0]
        with open(listing, encoding="utf-8", errors="replace") as files:
            for path in files:
                owned.setdefault(path.rstrip("\n"), name)
    return owned


def spellings(path):
    """The path as opened, resolved, and as either side of the merged /usr names it."""
    found = {path, os.path.realpath(path)}
    for p in list(found):
        for top in ("/bin/", "/sbin/", "/lib/", "/lib64/"):
            if p.startswith(top):
                found.add("/usr" + p)
            if p.startswith("/usr" + top):
                found.add(p[len("/usr"):])
    return found


packages = installed()
missing = [p for p in wanted if p not in packages]
if missing:
    sys.exit(f"FAIL: the run set's {' '.join(missing)} is not installed here")
base = [n for n, (essential, priority, _, _) in packages.items() if essential or priority == "required"]
allowed = closure(packages, wanted + base)
owned = owners()
call = re.compile(r'^(\d+)\s+(openat\([^,]+, |open\(|execve\()"([^"]+)"')
ignored = tuple(os.path.realpath(d) + "/" for d in (source, scratch)) + ("/proc/", "/dev/", "/sys/", "/tmp/")

used, outside, probed = {}, {}, set()
probing = set()
with open(trace, encoding="utf-8", errors="replace") as lines:
    for line in lines:
        match = call.match(line)
        if not match:
            continue
        pid, kind, path = match.group(1), match.group(2), os.path.normpath(match.group(3))
        if kind.startswith("execve"):
            (probing.add if path in PROBE_PROGRAMS else probing.discard)(pid)
        if pid in probing or PROBE_FILES.match(path):
            probed.add(path)
            continue
        if not path.startswith("/") or os.path.realpath(path).startswith(ignored) or not os.path.isfile(path):
            continue
        for spelling in spellings(path):
            if spelling in owned:
                package = owned[spelling]
                (used if package in allowed else outside).setdefault(package, set()).add(path)
                break

# What a probed file needs comes with it, and is no more the build's need than it is.
probe_packages = {owned[p] for path in probed for p in spellings(path) if p in owned}
for package in closure(packages, probe_packages) - allowed:
    outside.pop(package, None)

print(f"run set: {' '.join(wanted)}; with its dependencies and the base: {len(allowed)} packages")
print(f"packages whose files the build used: {len(used)}; files only probed: {len(probed)}")
for package in sorted(used):
    print(f"  {package}: {len(used[package])} files")
for package in sorted(outside):
    print(f"FAIL: {package} is not in the run set's closure, yet the build used:")
    for path in sorted(outside[package])[:5]:
        print(f"    {path}")
sys.exit(1 if outside else 0)
