// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app/DisplayGuard.h"
#include "app/PlotForm.h"

int main(int argc, char* argv[]) {
    // In place before QApplication, which is what opens the display.
    DisplayGuard guard;
    QApplication app(argc, argv);
    guard.release();

    PlotForm form;
    form.show();
    return QApplication::exec();
}
