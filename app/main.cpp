// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QFont>
#include <QScreen>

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
#include "startup/Translations.h"
#include "startup/XResources.h"

// A test build gives its start a limit of its own, in seconds.
#ifndef PLOTFORM_STARTUP_LIMIT_SECONDS
#define PLOTFORM_STARTUP_LIMIT_SECONDS StartupLimit::kSeconds
#endif

namespace {

constexpr unsigned kStartupLimitSeconds = PLOTFORM_STARTUP_LIMIT_SECONDS;

// The form's window as PlotForm lays it out in the application's text, at a factor.
SmallScale::WindowSize formWindow(const QScreen& screen) {
    constexpr double kPointsPerInch = 72.0;
    // As a widget reads it: whole dots.
    const double dpi = qRound(screen.logicalDotsPerInchY());
    const QFont font = QApplication::font();
    const double points =
        font.pointSizeF() > 0.0 ? font.pointSizeF() : font.pixelSize() * kPointsPerInch / dpi;
    return [dpi, points](double factor) {
        const double twipsPerDip = PlotForm::twipsPerDip(dpi, points * factor, factor);
        return QSize(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips, twipsPerDip),
                     PlotForm::twipsToPixels(PlotForm::kClientHeightTwips, twipsPerDip));
    };
}

// Our line on standard error, and the status of a start refused.
int say(const std::string& line) {
    static_cast<void>(std::fprintf(stderr, "%s\n", line.c_str()));
    return EXIT_FAILURE;
}

constexpr QSize kDesignedWindow(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips),
                                PlotForm::twipsToPixels(PlotForm::kClientHeightTwips));

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto answered = answerCommandLine({argv, static_cast<size_t>(argc)}))
        return *answered;
    if (const auto refused = ScaleSettings::refusal()) return say(*refused);
    OutOfMemory::shareOneHeap();
    OutOfMemory::endInsteadOfAbort();
    OutOfMemory::speakIn(Translations());
    // Armed before anything can wait on the display.
    StartupLimit limit(argc, argv, kStartupLimitSeconds);
    // Outlives everything below: the teardown after the event loop has a limit.
    TeardownDeadline deadline;
    // Qt ends the program by itself where the display's connection breaks: our line follows.
    const DisplayLoss loss(argc, argv);
    // In place before QApplication, which is what opens the display.
    DisplayGuard guard;
    AccessibleApplication::joinTheAccessibilityBus();
    SmallScale scale;
    const XResources resources(argc, argv);
    QApplication app(argc, argv);
    // Before anything that speaks: the window's words are its own from the start.
    Translations translations;
    translations.install();
    if (const auto refused = refuseUnknownArguments(QApplication::arguments())) return *refused;
    if (!guard.screenOrReport()) return EXIT_FAILURE;
    StartupLimit::displayOpen();
    if (const auto refused = ScaleSettings::refusal(resources.read(ScaleSettings::kXftDpi))) {
        return say(*refused);
    }
    keepGlobalPoolAtOneThread();
    const QScreen& screen = *QGuiApplication::primaryScreen();
    scale.settle(screen, formWindow(screen), kDesignedWindow);
    scale.applyToText();
    const DesktopStyle desktopStyle;
    PlotForm form(nullptr, scale.factor());
    limit.endOnFirstFrame(form);
    limit.sayOnceDrawn(scale.notice());
    form.show();
    guard.release();
    const int status = QApplication::exec();
    // The clipboard outlives the window for as long as a clipboard manager takes it.
    deadline.arm(status, TeardownDeadline::handOverAtExit());
    return status;
}
