// SPDX-License-Identifier: MIT
#include "startup/DisplayGuard.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QRegularExpression>

#include "startup/OutOfMemory.h"
#include "startup/ShownText.h"
#include "startup/StartupLimit.h"

namespace {

// The guard in place. Qt's message handler is a bare function with no user
// data, so the one guard of the program is found here.
DisplayGuard* activeGuard = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// A name from the environment or from Qt's words, as our line may show it.
QString printable(const QString& name) {
    return QString::fromStdString(ShownText::printable(name.toLocal8Bit().toStdString()));
}

constexpr const char* kGuardWords = "DisplayGuard";

// The socket a Wayland client looks for, as libwayland names it.
QString waylandSocket(const Translations& words) {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (name.startsWith(QLatin1Char('/')) || qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        return words
            .translate(kGuardWords,
                       QT_TRANSLATE_NOOP("DisplayGuard", "no Wayland compositor at %1"))
            .arg(printable(name));
    }
    return words.translate(
        kGuardWords,
        QT_TRANSLATE_NOOP("DisplayGuard", "no Wayland compositor: XDG_RUNTIME_DIR is not set"));
}

// What a message of Qt's says could not be used, or nothing. The X display
// is named as Qt tried it, from -display or DISPLAY.
QString unusable(const QString& message, const Translations& words) {
    static const QLatin1String noX("could not connect to display");
    if (message.startsWith(noX)) {
        const QString display = message.mid(noX.size()).trimmed();
        if (display.isEmpty()) {
            return words.translate(
                kGuardWords, QT_TRANSLATE_NOOP("DisplayGuard", "no X server: DISPLAY is not set"));
        }
        return words.translate(kGuardWords, QT_TRANSLATE_NOOP("DisplayGuard", "no X server at %1"))
            .arg(printable(display));
    }
    if (message.contains(QLatin1String("Failed to create wl_display"))) return waylandSocket(words);
    static const QRegularExpression unknown(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    const QRegularExpressionMatch plugin = unknown.match(message);
    if (plugin.hasMatch()) {
        return words
            .translate(kGuardWords,
                       QT_TRANSLATE_NOOP("DisplayGuard", "there is no platform plugin \"%1\""))
            .arg(printable(plugin.captured(1)));
    }
    return {};
}

// Qt's lines that ours says again, better: which platform could not be
// loaded, and the advice to reinstall the program where none could.
bool toldAgainByOurLine(const QString& message, const Translations& words) {
    return !unusable(message, words).isEmpty() ||
           message.startsWith(QLatin1String("Could not load the Qt platform plugin"));
}

bool isPlatformAdvice(const QString& message) {
    return message.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// Qt's words where an allocation, a mapping or a thread failed for want of memory.
bool saysMemoryIsShort(const QString& message) {
    static const QRegularExpression words(
        QStringLiteral("out of memory|not enough memory|insufficient memory|Cannot allocate memory|"
                       "failed to allocate|Thread creation error"));
    return words.match(message).hasMatch();
}

// Qt waits for ever on a thread that did not start (its D-Bus connection's).
bool threadDidNotStart(const QString& message) {
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

// A platform plugin and its libraries map tens of MiB: where this much cannot
// be had, memory is why none could be loaded.
constexpr unsigned long long kPlatformBytes = 32ULL << 20U;

// Nothing is left to tell if stderr itself fails.
void writeLine(const QByteArray& line) {
    static_cast<void>(std::fprintf(stderr, "%s\n", line.constData()));
    static_cast<void>(std::fflush(stderr));
}

void writeLine(const QString& line) {
    writeLine(line.toLocal8Bit());
}

// Our line, "plotform: " and `text` in the user's language with `argument`.
void writeOurLine(const Translations& words, const char* text, const QString& argument = {}) {
    QString line = words.translate(kGuardWords, text);
    if (!argument.isNull()) line = line.arg(argument);
    writeLine(QStringLiteral("plotform: ") + line);
}

}  // namespace

DisplayGuard::DisplayGuard()
    : outOfMemory_(
          QByteArrayLiteral("plotform: ") +
          words_
              .translate(kGuardWords,
                         QT_TRANSLATE_NOOP("DisplayGuard", "cannot open a display: out of memory"))
              .toLocal8Bit()),
      previous_(qInstallMessageHandler(&DisplayGuard::handle)) {
    activeGuard = this;
}

DisplayGuard::~DisplayGuard() {
    release();
}

void DisplayGuard::release() {
    if (released_) return;
    passOnHeld();
    qInstallMessageHandler(previous_);
    activeGuard = nullptr;
    released_ = true;
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    DisplayGuard& guard = *activeGuard;
    guard.note(message);
    if (threadDidNotStart(message)) {
        guard.previous_(type, context, message);
        OutOfMemory::end("cannot start: a thread could not be started");
    }
    if (type == QtFatalMsg) {
        // Qt's own handler would abort after this line: it is written here
        // instead, but for Qt's advice to reinstall, which ours replaces.
        if (!isPlatformAdvice(message)) {
            QString line = qFormatLogMessage(type, context, message);
            while (line.endsWith(QLatin1Char('\n'))) line.chop(1);
            writeLine(line);
        }
        guard.giveUp();
    }
    if (!guard.displayOpen_ && toldAgainByOurLine(message, guard.words_)) {
        guard.held_.push_back(HeldMessage{type, QByteArray(context.file), context.line,
                                          QByteArray(context.function),
                                          QByteArray(context.category), message});
        return;
    }
    guard.previous_(type, context, message);
}

void DisplayGuard::passOnHeld() {
    for (const HeldMessage& held : held_) {
        const auto text = [](const QByteArray& bytes) {
            return bytes.isNull() ? nullptr : bytes.constData();
        };
        const QMessageLogContext context(text(held.file), held.line, text(held.function),
                                         text(held.category));
        previous_(held.type, context, held.message);
    }
    held_.clear();
}

void DisplayGuard::note(const QString& message) {
    if (saysMemoryIsShort(message)) {
        memoryShort_ = true;
        StartupLimit::memoryShort();
    }
    if (displayOpen_) return;
    const QString what = unusable(message, words_);
    if (!what.isEmpty()) tried_.append(what);
}

bool DisplayGuard::screenOrReport() {
    displayOpen_ = true;
    // Another platform started after these: they are news, not the reason to end.
    passOnHeld();
    if (QGuiApplication::primaryScreen() != nullptr) return true;
    writeOurLine(
        words_,
        QT_TRANSLATE_NOOP("DisplayGuard", "cannot show the window: the %1 platform has no screen"),
        QGuiApplication::platformName());
    return false;
}

void DisplayGuard::giveUp() const {
    if (displayOpen_) {
        writeOurLine(words_,
                     QT_TRANSLATE_NOOP("DisplayGuard", "cannot show the window on the %1 platform"),
                     QGuiApplication::platformName());
    } else if (tried_.isEmpty() && (memoryShort_ || !OutOfMemory::available(kPlatformBytes))) {
        writeLine(outOfMemory_);
    } else if (tried_.isEmpty()) {
        writeOurLine(words_,
                     QT_TRANSLATE_NOOP("DisplayGuard",
                                       "cannot open a display: no windowing system could start"));
    } else {
        writeOurLine(words_, QT_TRANSLATE_NOOP("DisplayGuard", "cannot open a display: %1"),
                     tried_.join(QStringLiteral("; ")));
    }
    std::_Exit(EXIT_FAILURE);
}
