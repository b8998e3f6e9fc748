// SPDX-License-Identifier: MIT
// Usage: plotform-screenshot <program> <openbox config> <out.png> <log dir>
// Starts the program in a private X session, presses Com1 once with the
// mouse and saves the window, frame and title included.
#include <cstdio>

#include <QString>

#include "ProgramWindow.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;

int fail(const QString& message) {
    std::fprintf(stderr, "plotform-screenshot: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5)
        return fail(QStringLiteral(
            "usage: plotform-screenshot <program> <openbox config> <out.png> <log dir>"));
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    const QString logs = QString::fromLocal8Bit(argv[4]) + QStringLiteral("/screenshot-");
    const QString progress = logs + QStringLiteral("progress.png");

    XSession::Start start = XSession::start(kDpi, QString::fromLocal8Bit(argv[2]), logs);
    if (start.outcome != XSession::Outcome::Ready) return fail(start.reason);
    QString failure;
    const std::unique_ptr<ProgramWindow> window = ProgramWindow::start(
        *start.session, program, 1, logs + QStringLiteral("plotform.log"), failure);
    if (!window) return fail(failure);
    if (!window->painted(window->grabUntil(progress, [&](const QImage& s) {
            return window->painted(s);
        }))) {
        return fail(QStringLiteral("the window never painted itself"));
    }
    if (!window->window().click(window->centreOf(ProgramWindow::kCom1))) {
        return fail(QStringLiteral("could not click Com1"));
    }
    const QImage shot = window->grabUntil(progress, [&](const QImage& s) {
        return window->figureShown(s);
    });
    if (!window->figureShown(shot)) return fail(QStringLiteral("no figure after a click on Com1"));
    // Away from the button, so that it is not shown hovered: a click on the
    // form's own margin leaves the focus on the button.
    if (!window->window().click(
            QPoint(ProgramWindow::kPicture1.left() / 2, ProgramWindow::kPicture1.top() / 2))) {
        return fail(QStringLiteral("could not move the pointer"));
    }
    if (window->window().grabWithFrame(output).isNull()) {
        return fail(QStringLiteral("could not save %1").arg(output));
    }
    std::printf("%s\n", qPrintable(output));
    return 0;
}
