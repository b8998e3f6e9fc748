// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>

#include <QStringList>

// The program's own command line: --help (-h) and --version, and nothing else
// of its own. Qt's options are left to Qt; any other argument is refused
// before a display is opened, and again on what Qt left once it has taken
// its own, for an option that only one platform takes.

// --help, -h and --version answered, or an argument that neither Qt nor the
// program takes refused, before Qt opens a display: the status to end with,
// or nothing when the window is to be shown.
[[nodiscard]] std::optional<int> answerCommandLine(std::span<char* const> arguments);

// What Qt left of the command line (QCoreApplication::arguments()): the status
// to end with when an argument is one this program does not take.
[[nodiscard]] std::optional<int> refuseUnknownArguments(const QStringList& left);
