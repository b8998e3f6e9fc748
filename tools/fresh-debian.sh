#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A newcomer's machine, by hand: a minimal Debian 12 (debootstrap's minbase,
# from the mirror apt is configured with) with git and make added, a clean
# clone of this repository's current branch in it, and then:
#   fresh-debian.sh run    `make run`, timed from the clone to the window shown
#                          on a private Xvfb; a screenshot proves it showed
#   fresh-debian.sh test   `make test`, timed (JOBS compilers and tests at a time, 8)
# Needs root, debootstrap, Xvfb, xdotool and imagemagick on this machine.
# Keeps its chroot, log and screenshot in WORK (default /tmp/plotform-fresh).
set -euo pipefail

mode=${1:?usage: fresh-debian.sh run|test}
work=${WORK:-/tmp/plotform-fresh}
mirror=${MIRROR:-$(awk '/^URIs:/ {print $2; exit} /^deb / {print $2; exit}' \
    /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list 2>/dev/null)}
repo=$(cd "$(dirname "$0")/.." && pwd)
branch=$(git -C "$repo" rev-parse --abbrev-ref HEAD)
root=$work/root
display=:$((RANDOM % 400 + 400))

for tool in debootstrap Xvfb xdotool import; do
    command -v $tool >/dev/null || { echo "fresh-debian: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$work"

# The base once, kept as a tarball; every run starts from a fresh copy of it.
if [[ ! -f $work/base.tar ]]; then
    rm -rf "$root"
    debootstrap --variant=minbase bookworm "$root" "$mirror"
    cp /etc/resolv.conf "$root/etc/"
    chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make &&
        rm -rf /var/lib/apt/lists/* /var/cache/apt/archives/*.deb'
    tar -C "$root" -cf "$work/base.tar" .
fi
rm -rf "$root" "$work/src.git"
# What the newcomer clones: this branch as committed, without the worktree's files.
git clone -q --bare --single-branch --branch "$branch" "$repo" "$work/src.git"
mkdir -p "$root"
tar -C "$root" -xf "$work/base.tar"
before=$(chroot "$root" dpkg-query -W -f='${binary:Package}\n' | wc -l)

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
sleep 1

# In a private mount namespace: /dev, /proc, /sys,
# this branch's bare clone read-only and the X server's socket, all gone with the namespace.
in_root() {
    unshare --mount --propagation private bash -c '
        root=$1 src=$2; shift 2
        mount --rbind /dev "$root/dev"; mount -t proc proc "$root/proc"; mount --rbind /sys "$root/sys"
        mkdir -p "$root/src" "$root/tmp/.X11-unix"
        mount --bind -o ro "$src" "$root/src"; mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb DISPLAY="$DISPLAY" \
            ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
        in_root "$root" "$work/src.git" "$@"
}

start=$(date +%s.%N)
export DISPLAY=$display
case $mode in
run)
    in_root bash -c "git config --global --add safe.directory '*' && git clone -q -b $branch /src /plotform && cd /plotform && make run" \
        >"$work/run.log" 2>&1 &
    make_run=$!
    until window=$(xdotool search --name '^Form1$' 2>/dev/null | head -1) && [[ -n $window ]]; do
        kill -0 $make_run 2>/dev/null || { tail -20 "$work/run.log"; echo "fresh-debian: make run ended without a window" >&2; exit 1; }
        sleep 0.2
    done
    shown=$(date +%s.%N)
    sleep 1
    # A real click on the button, then the screen, then Ctrl+Q to close the window.
    xdotool mousemove --window "$window" 188 400 click 1
    sleep 1
    import -window root "$work/window.png"
    xdotool windowfocus --sync "$window" key ctrl+q
    wait $make_run
    ;;
test)
    # As many compilers as tests at a time: the machine may be shared.
    export CMAKE_BUILD_PARALLEL_LEVEL=${JOBS:-8}
    in_root bash -c "git config --global --add safe.directory '*' && git clone -q -b $branch /src /plotform && cd /plotform && make test JOBS=${JOBS:-8}" \
        >"$work/test.log" 2>&1
    shown=$(date +%s.%N)
    ;;
*)
    echo "usage: fresh-debian.sh run|test" >&2
    exit 2
    ;;
esac
after=$(chroot "$root" dpkg-query -W -f='${binary:Package}\n' | wc -l)
echo "packages installed: $((after - before)) (from $before to $after)"
awk -v a="$start" -v b="$shown" 'BEGIN { printf "seconds from the clone to the %s: %.1f\n", ARGV[1], b - a }' "$([[ $mode == run ]] && echo window || echo end)"
