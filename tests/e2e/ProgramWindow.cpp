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

QProcessEnvironment programEnvironment(const XSession& session, int scale) {
    QProcessEnvironment environment = session.clientEnvironment();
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

std::unique_ptr<ProgramWindow> ProgramWindow::start(const XSession& session, const QString& program,
                                                    int scale, const QString& log, QString& failure,
                                                    const ProcessGuard::Limits& limits) {
    ProcessGuard process(program, {}, programEnvironment(session, scale), log, limits);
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

std::optional<XWindow> ProgramWindow::messageBox(int milliseconds) const {
    // Titled like the form, told apart from it by being transient for it.
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        const std::optional<XWindow> other =
            XWindow::find(*window_->session(), QString::fromLatin1(kTitle), process_.pid(),
                          static_cast<int>(deadline.remainingTime()), window_->id());
        if (!other) return std::nullopt;
        // xprop names the owner in hexadecimal; xdotool gives ids in decimal.
        const QByteArray owner = other->property(QStringLiteral("WM_TRANSIENT_FOR")).trimmed();
        if (owner.endsWith("# 0x" + QByteArray::number(window_->id().toULongLong(), 16))) {
            return other;
        }
        QThread::msleep(kPollMilliseconds);
    }
    return std::nullopt;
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
    const QRect picture = device(kPicture1);
    return standOut > button.width() / 2 &&
           (shot.pixel(picture.topLeft()) | 0xff000000u) == PictureProbe::kPaper;
}

bool ProgramWindow::figureShown(const QImage& shot) const {
    const PictureProbe probe(shot, scale_);
    if (!probe.covers()) return false;
    const int axis = PictureProbe::dipOf(0.0, 0.0).y();
    for (int column = 0; column < PictureProbe::kSide; ++column) {
        if (!probe.ink({column, axis})) return false;
    }
    return true;
}
