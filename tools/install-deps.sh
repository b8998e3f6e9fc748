#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of one set:
#   install-deps.sh run      what building and running the program needs (`make run`)
#   install-deps.sh package  that and what making the .deb needs (`make package`)
#   install-deps.sh web      what building the program and the web page needs (`make web`)
#   install-deps.sh test     that and everything the tests, benchmarks and checks need
#   install-deps.sh --list run|package|web|test   prints the set, one package a line
# It says what it installs before it does. As root it runs apt-get, waiting up
# to PLOTFORM_LOCK_WAIT seconds (300) for a package lock another process holds;
# otherwise it prints the command to run and stops.
set -euo pipefail

# The program: a compiler, CMake and Ninja, Qt's widgets (its X platform comes
# with them), a font for the figure's labels, and Qt's Wayland platform, which
# a Wayland desktop runs the window on natively; Qt's translation tools (lrelease,
# and CMake's LinguistTools in qt6-tools-dev) and Qt's own words in other languages.
run_packages=(
    cmake ninja-build g++ make
    qt6-base-dev
    fonts-dejavu-core
    qt6-wayland
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)

# The .deb: dpkg-shlibdeps for its dependencies, and file, by which CPack
# finds the programs to ask it about.
package_packages=(
    dpkg-dev file
)

# The web page: Debian's clang 14 for wasm32-wasi with its C and C++ libraries
# and linker (llvm-14 for its archiver), and python3 for the Russian words'
# table and for serving the page.
web_packages=(
    clang-14 llvm-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
    libclang-rt-14-dev-wasm32 python3
)

packages=(
    libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # The start-up benchmark's clock: the X server's damage and test extensions.
    pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
    clang-tidy cppcheck
    xvfb xauth xdotool x11-utils imagemagick openbox desktop-file-utils
    lintian appstream man-db librsvg2-bin
    # The cross-architecture tests: the numeric core for three other targets, run under qemu.
    g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu qemu-user
    # localedef for the number tests.
    locales
    # The Wayland end-to-end tests: headless compositors, screenshots and typed keys.
    sway grim wtype weston
    # The accessibility end-to-end tests: a private session bus and the AT-SPI bus.
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # The screen reader test: Orca, and speech-dispatcher with its generic module writing to a file.
    orca speech-dispatcher
    # The cross tests' other targets: riscv64, ppc64el and armhf under qemu,
    # Windows (x86-64 and i686, mingw-w64) under wine, Clang with libc++ here.
    g++-riscv64-linux-gnu g++-powerpc64le-linux-gnu g++-arm-linux-gnueabihf
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386
    clang libc++-dev libc++abi-dev
    # The figure files' tests: the PDF's text and pages, the clipboard's clients.
    poppler-utils ghostscript xclip wl-clipboard
    # The print test: a private CUPS with a PDF printer.
    cups printer-driver-cups-pdf
    # The export benchmark: a command-line plotter drawing the same figure.
    gnuplot-nox
    # The run-time set's check: which files its build opens.
    strace
    # The web page's tests: node runs the module, Chromium the page.
    nodejs chromium
)

usage() {
    echo "usage: install-deps.sh [--list] run|package|web|test" >&2
    exit 2
}

list_only=false
if [[ ${1:-} == --list ]]; then
    list_only=true
    shift
fi
[[ $# -eq 1 ]] || usage
case $1 in
    # The run set leaves out what its packages only recommend: the program needs none of it.
    run) wanted=("${run_packages[@]}") what="build and run the program" lean=(--no-install-recommends) ;;
    package) wanted=("${run_packages[@]}" "${package_packages[@]}") what="build the program and its package" lean=(--no-install-recommends) ;;
    web) wanted=("${run_packages[@]}" "${web_packages[@]}") what="build the program and its web page" lean=(--no-install-recommends) ;;
    test) wanted=("${run_packages[@]}" "${package_packages[@]}" "${web_packages[@]}" "${packages[@]}") what="build the program and run its tests" lean=() ;;
    *) usage ;;
esac
if $list_only; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

# Installed as dpkg counts a dependency met: configured, its triggers pending
# or not (an install beside this one leaves them pending), held or not.
missing=()
for p in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ $status == installed || $status == triggers-pending ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# wine32 is an i386 package: the architecture must be known to dpkg first.
needs_i386() {
    [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386
}

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages to $what: ${missing[*]}" >&2
    echo "Install them with:" >&2
    if needs_i386; then echo "  sudo dpkg --add-architecture i386 && sudo apt-get update" >&2; fi
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

lock_wait=${PLOTFORM_LOCK_WAIT:-300}
# Set at the first try, which is given the whole wait.
deadline=""

# apt-get with its arguments; while another process holds a package lock, it
# waits and tries again until the deadline.
apt_get() {
    local errors now left
    errors=$(mktemp)
    while true; do
        # The clock read once a try: a second that ticks between two reads is no time waited.
        now=$SECONDS
        deadline=${deadline:-$((now + lock_wait))}
        left=$((deadline > now ? deadline - now : 0))
        # apt-get waits for the lock of dpkg itself; this loop, for that of its lists.
        # In English, so that a held lock is told from other errors.
        if LC_MESSAGES=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors"; then
            rm -f "$errors"
            return 0
        fi
        if ! grep -q 'Could not get lock' "$errors" || ((SECONDS >= deadline)); then
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        grep -m 1 'Could not get lock' "$errors" >&2
        echo "Waiting for it to release the package lock ($((deadline - SECONDS)) s left)..." >&2
        sleep 5
    done
}

if needs_i386; then dpkg --add-architecture i386; fi
echo "To $what, installing with apt-get: ${missing[*]}"
echo "(apt-get lists them below with the packages they need, then installs them.)"
apt_get update -qq
apt_get install -y -q "${lean[@]}" "${missing[@]}"
