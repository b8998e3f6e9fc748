// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <sys/resource.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A child process the test started. The guard ends it (politely, then by
// force) and reaps it when it goes, so a failing test leaves nothing behind.
class ProcessGuard {
  public:
    // What the child is started with beyond its environment, as a shell's
    // ulimit and cd would give it.
    struct Limits {
        // Its address space in bytes (ulimit -v); 0 for none.
        rlim_t addressSpaceBytes = 0;
        // Where it runs, with core dumps allowed, so that a crash leaves its
        // core there; empty for here, with the limit on cores as it is.
        QString coreDirectory;
    };

    // Standard error goes to `errorLog` when one is given; standard output
    // stays readable through readOutput().
    ProcessGuard(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment, const QString& errorLog = {});
    ProcessGuard(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment, const QString& errorLog,
                 const Limits& limits);
    ~ProcessGuard();
    ProcessGuard(ProcessGuard&&) = default;
    ProcessGuard& operator=(ProcessGuard&&) = default;
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    [[nodiscard]] bool started() const;
    // What QProcess said went wrong, for messages.
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool running() const;
    [[nodiscard]] qint64 pid() const;
    // True when the process ended by itself within `milliseconds`.
    [[nodiscard]] bool waitForExit(int milliseconds);
    [[nodiscard]] bool exitedNormally() const;
    [[nodiscard]] int exitCode() const;
    // Waits for output until `milliseconds` pass or the process ends.
    [[nodiscard]] QByteArray readOutputLine(int milliseconds);

    // The last words of an error log, for messages.
    [[nodiscard]] static QString logTail(const QString& errorLog);

  private:
    void stop();
    // Short of address space fontconfig can read no font, take its cache
    // for spoilt and write an empty one over it: the machine's, when the
    // test runs as root, and every later program draws in another font. A
    // child with a limit writes its caches into a folder of its own instead.
    [[nodiscard]] QProcessEnvironment withFontCacheOfItsOwn(QProcessEnvironment environment);

    std::unique_ptr<QTemporaryDir> fontCache_;
    std::unique_ptr<QProcess> process_;
};
