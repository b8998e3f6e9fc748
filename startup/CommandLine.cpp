// SPDX-License-Identifier: MIT
#include "startup/CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <QCoreApplication>

#include "startup/Translations.h"

namespace {

constexpr int kUsageError = 2;

// Answered before Qt starts: in the user's language by a translator of their own.
constexpr const char* kContext = "CommandLine";

constexpr const char* kHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: plotform [QT-OPTION]...\n"
    "Opens the window Form1. Each press of its button \"Построить\" (\"Plot\")\n"
    "draws the cubic y = -x^3 and the unit circle and marks where they cross.\n"
    "\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Qt's own options work as in every Qt program, among them -display DISPLAY,\n"
    "-platform NAME, -qwindowgeometry +X+Y and -style STYLE.\n"
    "\n"
    "Keys: Space, Return or Enter press the focused button; Tab moves the focus;\n"
    "Ctrl+C copies the figure and Ctrl+S saves it (PNG, SVG or PDF), as the\n"
    "picture's menu does (right click, the Menu key or Shift+F10);\n"
    "Ctrl+Q or Ctrl+W closes the window.\n"
    "See plotform(1).\n");

constexpr std::string_view kVersionLine = "plotform " PLOTFORM_VERSION "\n";
constexpr const char* kCopyright = QT_TRANSLATE_NOOP("CommandLine",
                                                     "Copyright (c) 2026 plotform developers\n"
                                                     "License: MIT.\n");

// Qt's options that take the next argument as their value, as QGuiApplication,
// QApplication and the X11 platform read them; a value such as "--help" after
// one of these is the value, not a request.
constexpr std::array kOptionsWithValue{
    std::string_view{"-platform"},
    std::string_view{"-platformpluginpath"},
    std::string_view{"-platformtheme"},
    std::string_view{"-plugin"},
    std::string_view{"-qwindowgeometry"},
    std::string_view{"-qwindowicon"},
    std::string_view{"-qwindowtitle"},
    std::string_view{"-session"},
    std::string_view{"-style"},
    std::string_view{"-stylesheet"},
    std::string_view{"-display"},
    std::string_view{"-name"},
    std::string_view{"-geometry"},
    std::string_view{"-title"},
    std::string_view{"-icon"},
    std::string_view{"-visual"},
};

// The X11 platform's options, which another platform leaves on the command line.
constexpr std::array kX11Options{
    std::string_view{"-display"}, std::string_view{"-name"}, std::string_view{"-geometry"},
    std::string_view{"-title"},   std::string_view{"-icon"}, std::string_view{"-visual"},
    std::string_view{"-sync"},
};

// Qt spells each of its options with one dash or two.
std::string_view oneDash(std::string_view argument) {
    if (argument.starts_with("--") && argument.size() > 2) argument.remove_prefix(1);
    return argument;
}

bool takesValue(std::string_view argument) {
    return std::ranges::find(kOptionsWithValue, oneDash(argument)) != kOptionsWithValue.end();
}

bool isX11Option(std::string_view argument) {
    return std::ranges::find(kX11Options, oneDash(argument)) != kX11Options.end();
}

// Writes the answer to standard output: 0, or 1 with the reason when it could not.
int print(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return EXIT_SUCCESS;
    const int error = errno != 0 ? errno : EIO;
    const QString line =
        Translations().translate(kContext, QT_TRANSLATE_NOOP("CommandLine", "cannot write: %1"));
    static_cast<void>(std::fprintf(
        stderr, "plotform: %s\n",
        line.arg(QString::fromLocal8Bit(std::strerror(error))).toLocal8Bit().constData()));
    return EXIT_FAILURE;
}

int print(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return print(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

int refuse(const QString& argument) {
    const QString line = QCoreApplication::translate(
        kContext, QT_TRANSLATE_NOOP("CommandLine", "unknown argument '%1' (see plotform --help)"));
    static_cast<void>(
        std::fprintf(stderr, "plotform: %s\n", line.arg(argument).toLocal8Bit().constData()));
    return kUsageError;
}

}  // namespace

std::optional<int> answerCommandLine(std::span<char* const> arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") break;
        if (argument == "--help") return print(Translations().translate(kContext, kHelp));
        if (argument == "--version") {
            return print(QString::fromUtf8(kVersionLine.data(),
                                           static_cast<qsizetype>(kVersionLine.size())) +
                         Translations().translate(kContext, kCopyright));
        }
        if (takesValue(argument)) ++i;
    }
    return std::nullopt;
}

std::optional<int> refuseUnknownArguments(const QStringList& left) {
    for (qsizetype i = 1; i < left.size(); ++i) {
        const QByteArray argument = left[i].toLocal8Bit();
        const std::string_view text(argument.constData(), static_cast<size_t>(argument.size()));
        // Nothing of ours follows it: the program takes no file or other operand.
        if (text == "--")
            return i + 1 < left.size() ? std::optional(refuse(left[i + 1])) : std::nullopt;
        if (!isX11Option(text)) return refuse(left[i]);
        if (takesValue(text)) ++i;
    }
    return std::nullopt;
}
