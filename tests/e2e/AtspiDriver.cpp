// SPDX-License-Identifier: MIT
#include "AtspiDriver.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>

namespace {

// Longer than the script waits for anything itself.
constexpr int kRunMilliseconds = 30000;
// Handed to the script as text by run(). It has to stay below kRunMilliseconds, 20 s against 30 s,
// so that a script that waits in vain gives up first and can report why, instead of being killed.
constexpr auto kScriptTimeoutSeconds = "20";

}  // namespace

AtspiDriver::Answer AtspiDriver::tree(qint64 pid) const {
    return run({QStringLiteral("tree"), QStringLiteral("--pid"), QString::number(pid)});
}

AtspiDriver::Answer AtspiDriver::press(qint64 pid, const QString& button) const {
    return run({QStringLiteral("press"), QStringLiteral("--pid"), QString::number(pid),
                QStringLiteral("--name"), button});
}

AtspiDriver::Answer AtspiDriver::act(qint64 pid, const QString& role, const QString& name,
                                     const QString& action) const {
    return run({QStringLiteral("act"), QStringLiteral("--pid"), QString::number(pid),
                QStringLiteral("--role"), role, QStringLiteral("--name"), name,
                QStringLiteral("--action"), action});
}

// `ok` stays false until the last step, so every early return is a failure with its reason in
// `errors`.
AtspiDriver::Answer AtspiDriver::run(const QStringList& arguments) const {
    Answer answer;
    QProcess driver;
    driver.setProcessEnvironment(environment_);
    // A read from standard input meets end of file at once, where an open pipe would keep the
    // script waiting.
    driver.setStandardInputFile(QProcess::nullDevice());
    driver.start(script_, arguments + QStringList{QStringLiteral("--timeout"),
                                                  QString::fromLatin1(kScriptTimeoutSeconds)});
    if (!driver.waitForStarted()) {
        answer.errors = driver.errorString();
        return answer;
    }
    if (!driver.waitForFinished(kRunMilliseconds)) {
        driver.kill();
        // Reaps the killed process, since a QProcess must not be destroyed while its process still
        // runs.
        driver.waitForFinished();
        answer.errors = QStringLiteral("the driver did not finish");
        return answer;
    }
    // Kept on success too, so a caller has to test `ok` and not whether `errors` is empty.
    answer.errors = QString::fromUtf8(driver.readAllStandardError()).trimmed();
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    if (driver.exitStatus() != QProcess::NormalExit || driver.exitCode() != 0) {
        answer.errors = QStringLiteral("exit %1: %2").arg(driver.exitCode()).arg(answer.errors);
        return answer;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(driver.readAllStandardOutput(), &parse);
    // Refuses valid JSON whose top level is an array as well, because Answer holds an object.
    if (!document.isObject()) {
        answer.errors = QStringLiteral("not JSON: ") + parse.errorString();
        return answer;
    }
    answer.json = document.object();
    answer.ok = true;
    return answer;
}
