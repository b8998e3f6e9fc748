// SPDX-License-Identifier: MIT
#include "ProcessGuard.h"

#include <csignal>

#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QFile>

namespace {

// Long enough for a sanitised build to write its report at exit.
constexpr int kGraceMilliseconds = 5000;
// Enough of a log to say what went wrong.
constexpr int kTailBytes = 400;

}  // namespace

// Default limits leave the address space uncapped and the child in the test's own working
// directory.
ProcessGuard::ProcessGuard(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const QString& errorLog)
    : ProcessGuard(program, arguments, environment, errorLog, Limits{}) {}

ProcessGuard::ProcessGuard(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const QString& errorLog,
                           const Limits& limits)
    : process_(std::make_unique<QProcess>()) {
    // Only a child with an address space limit gets the private font cache; any other sees the
    // caller's environment unchanged.
    process_->setProcessEnvironment(
        limits.addressSpaceBytes != 0 ? withFontCacheOfItsOwn(environment) : environment);
    process_->setProgram(program);
    process_->setArguments(arguments);
    // A child that reads standard input meets end of file at once instead of waiting on a pipe.
    process_->setStandardInputFile(QProcess::nullDevice());
    const bool keepCores = !limits.coreDirectory.isEmpty();
    if (keepCores) process_->setWorkingDirectory(limits.coreDirectory);
    // In the child, between fork and exec: nothing here may allocate.
    process_->setChildProcessModifier([space = limits.addressSpaceBytes, keepCores] {
        // Should the test itself be killed (a timeout), its children go with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (space != 0) {
            // Soft and hard limit are set alike, so an unprivileged child cannot raise its cap
            // again.
            const rlimit limit{space, space};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (keepCores) {
            rlimit cores{};
            ::getrlimit(RLIMIT_CORE, &cores);
            // Raising the soft limit as far as the hard one needs no privilege; a hard limit of 0
            // still means no core.
            cores.rlim_cur = cores.rlim_max;
            ::setrlimit(RLIMIT_CORE, &cores);
        }
    });
    if (!errorLog.isEmpty()) process_->setStandardErrorFile(errorLog);
    process_->start();
    // The result is dropped here, and callers ask started() instead.
    process_->waitForStarted();
}

// Each failure returns the environment as it came, so the child still starts, with the usual font
// setup. The folder is a member because it must outlive the child: `process_` is declared after it
// and so is destroyed first.
QProcessEnvironment ProcessGuard::withFontCacheOfItsOwn(QProcessEnvironment environment) {
    fontCache_ = std::make_unique<QTemporaryDir>();
    if (!fontCache_->isValid()) return environment;
    // The first cache folder that can be written takes what is written; the
    // machine's configuration, included after it, still has its caches read.
    const QString config = fontCache_->filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return environment;
    // A configuration the caller already chose is included rather than lost.
    const QString base = environment.value(QStringLiteral("FONTCONFIG_FILE"),
                                           QStringLiteral("/etc/fonts/fonts.conf"));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                              "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                              "  <cachedir>%1</cachedir>\n"
                              "  <include ignore_missing=\"yes\">%2</include>\n</fontconfig>\n")
                   .arg(fontCache_->filePath(QStringLiteral("cache")), base)
                   .toUtf8());
    file.close();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    return environment;
}

ProcessGuard::~ProcessGuard() {
    stop();
}

// A moved-from guard holds no process, hence the null check. A stubborn child can hold this up for
// two grace periods, 5 s + 5 s.
void ProcessGuard::stop() {
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->terminate();
    if (!process_->waitForFinished(kGraceMilliseconds)) {
        process_->kill();
        // The second wait reaps the killed child.
        process_->waitForFinished(kGraceMilliseconds);
    }
}

// A child that ran and has already ended still counts as started.
bool ProcessGuard::started() const {
    return process_->state() != QProcess::NotRunning ||
           process_->error() != QProcess::FailedToStart;
}

QString ProcessGuard::errorText() const {
    return process_->errorString();
}

bool ProcessGuard::running() const {
    return process_->state() == QProcess::Running;
}

qint64 ProcessGuard::pid() const {
    return process_->processId();
}

bool ProcessGuard::waitForExit(int milliseconds) {
    // waitForFinished() returns false for a process that has already ended, so that case is
    // answered first.
    if (process_->state() == QProcess::NotRunning) return true;
    return process_->waitForFinished(milliseconds);
}

bool ProcessGuard::exitedNormally() const {
    // Until the process ends, its exit status says nothing about how it will end.
    return process_->state() == QProcess::NotRunning &&
           process_->exitStatus() == QProcess::NormalExit;
}

int ProcessGuard::exitCode() const {
    return process_->exitCode();
}

QByteArray ProcessGuard::readOutputLine(int milliseconds) {
    // One deadline spans all the reads: with 1000 ms, a fragment arriving after 300 ms leaves
    // about 700 ms for the rest of the line.
    const QDeadlineTimer deadline(milliseconds);
    while (!process_->canReadLine() && !deadline.hasExpired() &&
           process_->state() == QProcess::Running) {
        process_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    // A line buffered before the child ended is still returned. An empty result can mean a blank
    // line as well as none.
    return process_->canReadLine() ? process_->readLine().trimmed() : QByteArray{};
}

QString ProcessGuard::logTail(const QString& errorLog) {
    QFile file(errorLog);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The cut counts bytes: a 1000-byte log yields its last 400, a shorter one all of it.
    return QString::fromLocal8Bit(file.readAll().right(kTailBytes)).trimmed();
}
