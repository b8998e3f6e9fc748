// SPDX-License-Identifier: MIT
#include "ToolRun.h"

#include <QProcess>
#include <QStandardPaths>

// Runs one external tool to its end, blocking the caller, and reports the outcome in a ToolResult.
// A tool that cannot start or runs out of time returns early with exitCode still -1 and the reason
// in errors.
ToolResult runTool(const QProcessEnvironment& environment, const QString& tool,
                   const QStringList& arguments, int timeoutMilliseconds, const QString& folder) {
    ToolResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    // A tool that reads its input meets end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        result.errors = process.errorString().toLocal8Bit();
        return result;
    }
    result.finished = process.waitForFinished(timeoutMilliseconds);
    if (!result.finished) {
        process.kill();
        // Waits for the killed process to go before `process` is destroyed.
        process.waitForFinished();
        result.errors = "timed out";
        return result;
    }
    // waitForFinished also succeeds after a crash, so only a normal exit counts as finished.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

bool toolInstalled(const QString& tool) {
    return !QStandardPaths::findExecutable(tool).isEmpty();
}
