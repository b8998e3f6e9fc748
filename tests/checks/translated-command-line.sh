#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: translated-command-line.sh <plotform> <plot-trace> <plot-render>.
# The programs answer their command line in the user's language: Russian
# where LANGUAGE or LANG asks for it, English (the source's) for any other,
# before Qt starts and without a display.
set -uo pipefail
plotform=$1 trace=$2 render=$3
failed=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
bare="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE XDG_RUNTIME_DIR=$runtime"
ru="$bare LANGUAGE=ru LANG=ru_RU.UTF-8"
# LANGUAGE alone chooses, as gettext's programs let it.
language="$bare LANGUAGE=ru:en LANG=C.UTF-8"
de="$bare LANG=de_DE.UTF-8"
offscreen="QT_QPA_PLATFORM=offscreen"

# label | command | status | a line standard output or error holds
cases=(
    "plotform --help in Russian|$ru '$plotform' --help|0|Использование: plotform [ПАРАМЕТР-QT]..."
    "plotform --help by LANGUAGE|$language '$plotform' --help|0|Открывает окно Form1. Каждое нажатие его кнопки «Построить» строит"
    "plotform --help in German: English|$de '$plotform' --help|0|Usage: plotform [QT-OPTION]..."
    "plotform --version in Russian|$ru '$plotform' --version|0|Лицензия: MIT."
    "plotform, an unknown option in Russian|$ru $offscreen '$plotform' --frobnicate|2|plotform: неизвестный аргумент '--frobnicate' (см. plotform --help)"
    "plot-trace --help in Russian|$ru '$trace' --help|0|Использование: plot-trace"
    "plot-trace --help in German: English|$de '$trace' --help|0|Usage: plot-trace"
    "plot-render --help in Russian|$ru '$render' --help|0|Использование: plot-render [--scale R] ФАЙЛ"
    "plot-render --help in German: English|$de '$render' --help|0|Usage: plot-render [--scale R] FILE"
    "plot-render, a bad scale in Russian|$ru '$render' --scale x f.png|2|plot-render: --scale x: не положительное число"
    "plot-render, an unknown extension in Russian|$ru '$render' f.gif|2|plot-render: f.gif: неизвестный тип файла; имя должно оканчиваться на .png, .svg или .pdf"
    "plot-render, a folder that is not there, in Russian|$ru '$render' gone/f.png|1|plot-render: не удалось записать gone/f.png: "
)
for row in "${cases[@]}"; do
    IFS='|' read -r label command want_status want_line <<<"$row"
    out=$(mktemp)
    (cd "$runtime" && timeout 20 bash -c "$command" >"$out" 2>&1)
    status=$?
    problems=()
    [[ $status -eq $want_status ]] || problems+=("status $status, not $want_status")
    grep -qF -- "$want_line" "$out" || problems+=("no line holds: $want_line")
    echo "--- $label: status $status"
    sed 's/^/    /' "$out"
    for problem in "${problems[@]}"; do echo "FAIL $label: $problem"; done
    [[ ${#problems[@]} -eq 0 ]] || failed=1
    rm -f "$out"
done
exit $failed
