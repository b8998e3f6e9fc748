// SPDX-License-Identifier: MIT
#include <cstdlib>

#include <QApplication>

#include "app/DisplayGuard.h"
#include "app/PaintingThread.h"
#include "app/PlotForm.h"

int main(int argc, char* argv[]) {
    // In place before QApplication, which is what opens the display.
    DisplayGuard guard;
    QApplication app(argc, argv);
    if (!guard.screenAvailable()) return EXIT_FAILURE;
    keepOnePaintingThread();
    PlotForm form;
    form.show();
    guard.release();
    return QApplication::exec();
}
