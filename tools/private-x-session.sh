# SPDX-License-Identifier: MIT
# Sourced: start_private_x WORKDIR starts a private Xvfb and openbox as the
# tests run them (96 DPI, no backing store) and sets `display` and
# `run_env`, the environment that sees that display and nothing that would
# change a program's scale or platform; stop_private_x ends them. The screen
# is x_screen (WIDTHxHEIGHTxDEPTH) where that is set, else 1600x1200x24.
# start_private_x returns 1, with why on stderr, where they cannot start.
x_server=""
x_manager=""

start_private_x() {
    local work=$1 root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    for tool in Xvfb openbox xprop; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/install-deps.sh installs it)" >&2; return 1; }
    done
    Xvfb -displayfd 3 -screen 0 "${x_screen:-1600x1200x24}" -dpi 96 -nolisten tcp -bs -noreset \
        3>"$work/display" 2>"$work/xvfb.log" &
    x_server=$!
    for _ in $(seq 150); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    [[ -s "$work/display" ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1; }
    display=":$(head -n1 "$work/display")"
    mkdir -p -m 700 "$work/runtime"
    run_env=(env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR
        -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME
        -u WAYLAND_DISPLAY -u XAUTHORITY DISPLAY="$display" QT_QPA_PLATFORM=xcb
        XDG_RUNTIME_DIR="$work/runtime")
    "${run_env[@]}" openbox --sm-disable --config-file "$root/tests/e2e/openbox-rc.xml" \
        >"$work/openbox.log" 2>&1 &
    x_manager=$!
    for _ in $(seq 150); do
        "${run_env[@]}" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2
    return 1
}

stop_private_x() {
    [[ -n "$x_manager" ]] && kill "$x_manager" 2>/dev/null && wait "$x_manager" 2>/dev/null
    [[ -n "$x_server" ]] && kill "$x_server" 2>/dev/null && wait "$x_server" 2>/dev/null
    x_manager=""
    x_server=""
}
