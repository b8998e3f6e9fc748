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

#include "startup/ShownText.h"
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
    "  -h, --help  show this help and exit\n"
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

// Qt's options that take the next argument as their value, as QCoreApplication,
// QGuiApplication, QApplication and the X11 platform read them; a value such
// as "--help" after one of these is the value, not a request.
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
    std::string_view{"-qmljsdebugger"},
    std::string_view{"-display"},
    std::string_view{"-name"},
    std::string_view{"-geometry"},
    std::string_view{"-title"},
    std::string_view{"-icon"},
    std::string_view{"-visual"},
};

// Qt's options that stand alone.
constexpr std::array kFlags{
    std::string_view{"-reverse"},     std::string_view{"-testability"},
    std::string_view{"-widgetcount"}, std::string_view{"-nograb"},
    std::string_view{"-dograb"},      std::string_view{"-sync"},
};

// Qt's options that also come as "-name=value".
constexpr std::array kOptionsWithJoinedValue{
    std::string_view{"-style="},
    std::string_view{"-stylesheet="},
    std::string_view{"-qmljsdebugger="},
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

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view argument) {
    return std::ranges::find(names, oneDash(argument)) != names.end();
}

bool takesValue(std::string_view argument) {
    return isOneOf(kOptionsWithValue, argument);
}

bool isQtOption(std::string_view argument) {
    const std::string_view option = oneDash(argument);
    return takesValue(option) || isOneOf(kFlags, option) ||
           std::ranges::any_of(kOptionsWithJoinedValue, [option](std::string_view prefix) {
               return option.starts_with(prefix);
           });
}

bool asksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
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

// Before Qt starts too: in the user's language by a translator of its own.
int refuse(std::string_view argument) {
    const QString line = Translations().translate(
        kContext, QT_TRANSLATE_NOOP("CommandLine", "unknown argument %1 (see plotform --help)"));
    static_cast<void>(std::fprintf(
        stderr, "plotform: %s\n",
        line.arg(QString::fromStdString(ShownText::quoted(argument))).toLocal8Bit().constData()));
    return kUsageError;
}

// The first argument that neither Qt nor the program takes, or nothing.
std::optional<std::string_view> firstUnknown(std::span<char* const> arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Nothing of ours follows it: the program takes no file or other operand.
        if (argument == "--") {
            if (i + 1 < arguments.size()) return std::string_view(arguments[i + 1]);
            return std::nullopt;
        }
        if (!isQtOption(argument)) return argument;
        if (takesValue(argument)) ++i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> answerCommandLine(std::span<char* const> arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") break;
        if (asksForHelp(argument)) return print(Translations().translate(kContext, kHelp));
        if (argument == "--version") {
            return print(QString::fromUtf8(kVersionLine.data(),
                                           static_cast<qsizetype>(kVersionLine.size())) +
                         Translations().translate(kContext, kCopyright));
        }
        if (takesValue(argument)) ++i;
    }
    if (const auto unknown = firstUnknown(arguments)) return refuse(*unknown);
    return std::nullopt;
}

std::optional<int> refuseUnknownArguments(const QStringList& left) {
    for (qsizetype i = 1; i < left.size(); ++i) {
        const QByteArray argument = left[i].toLocal8Bit();
        const std::string_view text(argument.constData(), static_cast<size_t>(argument.size()));
        if (text == "--") {
            if (i + 1 >= left.size()) return std::nullopt;
            return refuse(left[i + 1].toLocal8Bit().toStdString());
        }
        if (!isOneOf(kX11Options, text)) return refuse(text);
        if (takesValue(text)) ++i;
    }
    return std::nullopt;
}
