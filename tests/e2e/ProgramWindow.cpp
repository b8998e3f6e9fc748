// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "PictureProbe.h"
#include "XSession.h"

namespace {

constexpr int kPollMilliseconds = 100;
constexpr auto kTitle = "Form1";

QProcessEnvironment programEnvironment(QProcessEnvironment environment, int scale) {
    if (scale != 1) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    }
    // libxkbcommon-x11 strndup()s key names that are not NUL-terminated, which is
    // sound, but a sanitised build with strict string checks stops there at start.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        sanitizer.remove(QRegularExpression(QStringLiteral("(^|:)strict_string_checks=[^:]*")));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    }
    QString leaks = environment.value(QStringLiteral("LSAN_OPTIONS"));
    leaks += (leaks.isEmpty() ? QString() : QStringLiteral(":")) +
             QStringLiteral("suppressions=" PLOTFORM_E2E_LSAN_SUPPRESSIONS);
    environment.insert(QStringLiteral("LSAN_OPTIONS"), leaks);
    return environment;
}

}  // namespace

std::unique_ptr<ProgramWindow> ProgramWindow::start(
    const XSession& session, const QString& program, int scale, const QString& log,
    QString& failure, const std::optional<QProcessEnvironment>& environment) {
    ProcessGuard process(
        program, {}, programEnvironment(environment.value_or(session.clientEnvironment()), scale),
        log);
    if (!process.started()) {
        failure = QStringLiteral("%1 did not start: %2").arg(program, process.errorText());
        return nullptr;
    }
    const qint64 pid = process.pid();
    std::unique_ptr<ProgramWindow> started(new ProgramWindow(std::move(process), scale));
    started->window_ = XWindow::find(session, QString::fromLatin1(kTitle), pid, kWaitMilliseconds);
    if (!started->window_) {
        QFile errors(log);
        const QString said = errors.open(QIODevice::ReadOnly)
                                 ? QString::fromLocal8Bit(errors.readAll()).trimmed()
                                 : QString();
        failure = QStringLiteral("no window titled \"%1\" appeared; the program said: %2")
                      .arg(QString::fromLatin1(kTitle), said);
        return nullptr;
    }
    return started;
}

QRect ProgramWindow::device(QRect dips) const {
    return {dips.x() * scale_, dips.y() * scale_, dips.width() * scale_, dips.height() * scale_};
}

QImage ProgramWindow::grabUntil(const QString& path,
                                const std::function<bool(const QImage&)>& ready,
                                int milliseconds) const {
    const QDeadlineTimer deadline(milliseconds);
    QImage shot = window_->grab(path);
    while (!(!shot.isNull() && ready(shot)) && !deadline.hasExpired()) {
        QThread::msleep(kPollMilliseconds);
        shot = window_->grab(path);
    }
    return shot;
}

bool ProgramWindow::painted(const QImage& shot) const {
    if (shot.size() != device(kClientArea).size()) return false;
    const QRgb form = shot.pixel(device(kClientArea).bottomLeft() + QPoint(1, -1));
    const QRect button = device(kCom1);
    int standOut = 0;
    for (int x = button.left(); x <= button.right(); ++x) {
        standOut += shot.pixel(x, button.center().y()) != form ? 1 : 0;
    }
    // Just inside where a focus mark would be.
    const QPoint corner =
        device(kPicture1).topLeft() + QPoint(kFocusMarkDips, kFocusMarkDips) * scale_;
    return standOut > button.width() / 2 &&
           (shot.pixel(corner) | 0xff000000u) == PictureProbe::kPaper;
}

bool ProgramWindow::figureShown(const QImage& shot) const {
    const PictureProbe probe(shot, scale_);
    if (!probe.covers()) return false;
    const int axis = PictureProbe::dipOf(0.0, 0.0).y();
    // Across what a focus mark leaves to see; the figure checks look at the rest.
    for (int column = kFocusMarkDips; column < PictureProbe::kSide - kFocusMarkDips; ++column) {
        if (!probe.ink({column, axis})) return false;
    }
    return true;
}

QImage ProgramWindow::insideFocusMark(const QImage& shot) const {
    return shot.copy(device(
        kPicture1.adjusted(kFocusMarkDips, kFocusMarkDips, -kFocusMarkDips, -kFocusMarkDips)));
}

std::optional<QRgb> ProgramWindow::focusMark(const QImage& shot) const {
    const QRect outer = device(kPicture1);
    if (!shot.rect().contains(outer)) return std::nullopt;
    const QRect inner = outer.adjusted(kFocusMarkDips * scale_, kFocusMarkDips * scale_,
                                       -kFocusMarkDips * scale_, -kFocusMarkDips * scale_);
    const QRgb colour = shot.pixel(outer.topLeft()) | 0xff000000u;
    if (colour == PictureProbe::kPaper || colour == PictureProbe::kInk) return std::nullopt;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y)) continue;
            if ((shot.pixel(x, y) | 0xff000000u) != colour) return std::nullopt;
        }
    }
    return colour;
}
