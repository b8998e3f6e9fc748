// SPDX-License-Identifier: MIT
// The bare window alone, started as the program is, for the start-up benchmark.
#include <QApplication>

#include "bench/BareWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
