// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a command-line tool the test ran and waited for did.
struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    [[nodiscard]] bool ok() const { return finished && exitCode == 0; }
};

inline constexpr int kToolTimeoutMilliseconds = 15000;

// Runs `tool` in `environment` with no input and waits for it, killing it at
// the timeout; in `folder` where one is given.
[[nodiscard]] ToolResult runTool(const QProcessEnvironment& environment, const QString& tool,
                                 const QStringList& arguments,
                                 int timeoutMilliseconds = kToolTimeoutMilliseconds,
                                 const QString& folder = {});

[[nodiscard]] bool toolInstalled(const QString& tool);
