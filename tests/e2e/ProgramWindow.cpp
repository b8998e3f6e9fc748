// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "ProgramEnvironment.h"
#include "XSession.h"

namespace {

// Starts a program and ties it to its X window by title and process id, then polls that window for
// a message box or for a wanted picture. An object leaves `start` only once `window_` is set, so
// the other methods dereference it without a check. Each wait is bounded by a deadline, with a
// short sleep between tries.
constexpr int kWindowPollMilliseconds = 100;
constexpr auto kTitle = "Form1";

// Scale 1 leaves a factor already in `environment` alone: a caller's "0.5" survives it, while
// scale 2 replaces it with "2".
QProcessEnvironment windowEnvironment(QProcessEnvironment environment, int scale) {
    if (scale != 1) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    }
    return programEnvironment(environment);
}

}  // namespace

std::unique_ptr<ProgramWindow> ProgramWindow::start(
    const XSession& session, const QString& program, int scale, const QString& log,
    QString& failure, const ProcessGuard::Limits& limits,
    const std::optional<QProcessEnvironment>& environment) {
    ProcessGuard process(
        program, {}, windowEnvironment(environment.value_or(session.clientEnvironment()), scale),
        log, limits);
    if (!process.started()) {
        failure = QStringLiteral("%1 did not start: %2").arg(program, process.errorText());
        return nullptr;
    }
    // Read before `process` is moved from below.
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
        // The search gets only the time left, so all rounds share one deadline.
        const std::optional<XWindow> other =
            XWindow::find(*window_->session(), QString::fromLatin1(kTitle), process_.pid(),
                          static_cast<int>(deadline.remainingTime()), window_->id());
        if (!other) return std::nullopt;
        // xprop names the owner in hexadecimal; xdotool gives ids in decimal.
        const QByteArray owner = other->property(QStringLiteral("WM_TRANSIENT_FOR")).trimmed();
        // Id 41943047 must end the property as "# 0x2800007"; the "# 0x" in front keeps a longer
        // id with the same last digits from matching.
        if (owner.endsWith("# 0x" + QByteArray::number(window_->id().toULongLong(), 16))) {
            return other;
        }
        QThread::msleep(kWindowPollMilliseconds);
    }
    return std::nullopt;
}

QImage ProgramWindow::grabUntil(const QString& path,
                                const std::function<bool(const QImage&)>& ready,
                                int milliseconds) const {
    const QDeadlineTimer deadline(milliseconds);
    QImage shot = window_->grab(path);
    // `ready` never sees a null image. One grab is made and judged even with no time left, so
    // callers must test the returned shot again.
    while (!(!shot.isNull() && ready(shot)) && !deadline.hasExpired()) {
        QThread::msleep(kWindowPollMilliseconds);
        shot = window_->grab(path);
    }
    return shot;
}
