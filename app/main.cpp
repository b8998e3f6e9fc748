// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/AccessibleApplication.h"
#include "app/DesktopStyle.h"
#include "app/PlotForm.h"
#include "startup/CommandLine.h"
#include "startup/DisplayGuard.h"
#include "startup/DisplayLoss.h"
#include "startup/GlobalThreadPool.h"
#include "startup/OutOfMemory.h"
#include "startup/ScaleSettings.h"
#include "startup/SmallScale.h"
#include "startup/StartupLimit.h"
#include "startup/TeardownDeadline.h"

int main(int argc, char* argv[]) {
    if (const auto answered = answerCommandLine({argv, static_cast<size_t>(argc)}))
        return *answered;
    if (const auto refused = ScaleSettings::refusal()) {
        static_cast<void>(std::fprintf(stderr, "%s\n", refused->c_str()));
        return EXIT_FAILURE;
    }
    OutOfMemory::shareOneHeap();
    OutOfMemory::endInsteadOfAbort();
    // Armed before anything can wait on the display.
    StartupLimit limit(argc, argv);
    // Outlives everything below: the teardown after the event loop has a limit.
    TeardownDeadline deadline;
    // Qt ends the program by itself where the display's connection breaks: our line follows.
    const DisplayLoss loss(argc, argv);
    // In place before QApplication, which is what opens the display.
    DisplayGuard guard;
    AccessibleApplication::joinTheAccessibilityBus();
    const SmallScale scale;
    QApplication app(argc, argv);
    if (const auto refused = refuseUnknownArguments(QApplication::arguments())) return *refused;
    if (!guard.screenOrReport()) return EXIT_FAILURE;
    StartupLimit::displayOpen();
    keepGlobalPoolAtOneThread();
    scale.applyToText();
    const DesktopStyle desktopStyle;
    PlotForm form(nullptr, scale.factor());
    limit.endOnFirstFrame(form);
    form.show();
    guard.release();
    const int status = QApplication::exec();
    deadline.arm(status);
    return status;
}
