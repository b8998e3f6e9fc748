// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>

#include <QStringList>

// The program's own command line: --help and --version, and nothing else of
// its own. Qt takes its options out of the command line when QApplication is
// made; an argument that neither Qt nor this knows is refused.

// --help and --version, answered before Qt opens a display: the status to end
// with, or nothing when the window is to be shown.
[[nodiscard]] std::optional<int> answerCommandLine(std::span<char* const> arguments);

// What Qt left of the command line (QCoreApplication::arguments()): the status
// to end with when an argument is one this program does not take.
[[nodiscard]] std::optional<int> refuseUnknownArguments(const QStringList& left);
