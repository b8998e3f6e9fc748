// SPDX-License-Identifier: MIT
// The bare window whose click handler is busy a known time before it inks
// the picture, and with PLOTFORM_SOMETHING_ELSE_FIRST shows another part of
// the picture repainted first: what the start-up clock is tested against.
#include <chrono>

#include <QApplication>

#include "bench/BareWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow::Late late;
    late.ink = std::chrono::milliseconds(PLOTFORM_INK_AFTER_MS);
#ifdef PLOTFORM_SOMETHING_ELSE_FIRST
    late.somethingElseFirst = true;
#endif
    BareWindow window(late);
    window.show();
    return QApplication::exec();
}
