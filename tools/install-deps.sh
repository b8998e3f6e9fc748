#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the window and the .deb need.
# As root it runs apt-get; otherwise it prints the command to run and stops.
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # The start-up benchmark's clock: the X server's damage and test extensions.
    pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
    clang-tidy cppcheck
    fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick openbox desktop-file-utils
    dpkg-dev file lintian appstream man-db librsvg2-bin
    # The cross-architecture tests: the numeric core for three other targets, run under qemu.
    g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu qemu-user
    # Wayland's platform plugin for the start-up tests; localedef for the number tests.
    qt6-wayland locales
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
    poppler-utils xclip wl-clipboard
    # The export benchmark: a command-line plotter drawing the same figure.
    gnuplot-nox
)

# wine32 is an i386 package: the architecture must be known to dpkg first.
if [[ $(id -u) -eq 0 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    dpkg --print-foreign-architectures | grep -qx i386 || echo "  sudo dpkg --add-architecture i386 && sudo apt-get update" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
