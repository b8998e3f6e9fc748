// SPDX-License-Identifier: MIT
#include <cstdlib>

#include <QApplication>

#include "app/AccessibleApplication.h"
#include "app/DisplayGuard.h"
#include "app/GlobalThreadPool.h"
#include "app/PlotForm.h"
#include "app/TeardownDeadline.h"

int main(int argc, char* argv[]) {
    // Outlives everything below: the teardown after the event loop has a limit.
    TeardownDeadline deadline;
    // In place before QApplication, which is what opens the display.
    DisplayGuard guard;
    AccessibleApplication::joinTheAccessibilityBus();
    QApplication app(argc, argv);
    if (!guard.screenOrReport()) return EXIT_FAILURE;
    keepGlobalPoolAtOneThread();
    PlotForm form;
    form.show();
    guard.release();
    const int status = QApplication::exec();
    deadline.arm(status);
    return status;
}
