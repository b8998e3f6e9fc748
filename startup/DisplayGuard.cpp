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

// The socket a Wayland client looks for, as libwayland names it.
QString waylandSocket() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (name.startsWith(QLatin1Char('/')) || qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        return QStringLiteral("no Wayland compositor at ") + printable(name);
    }
    return QStringLiteral("no Wayland compositor: XDG_RUNTIME_DIR is not set");
}

// What a message of Qt's says could not be used, or nothing. The X display
// is named as Qt tried it, from -display or DISPLAY.
QString unusable(const QString& message) {
    static const QLatin1String noX("could not connect to display");
    if (message.startsWith(noX)) {
        const QString display = message.mid(noX.size()).trimmed();
        return display.isEmpty() ? QStringLiteral("no X server: DISPLAY is not set")
                                 : QStringLiteral("no X server at ") + printable(display);
    }
    if (message.contains(QLatin1String("Failed to create wl_display"))) return waylandSocket();
    static const QRegularExpression unknown(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    const QRegularExpressionMatch plugin = unknown.match(message);
    if (plugin.hasMatch()) {
        return QStringLiteral("there is no platform plugin \"%1\"")
            .arg(printable(plugin.captured(1)));
    }
    return {};
}

// Qt's lines that ours says again, better: which platform could not be
// loaded, and the advice to reinstall the program where none could.
bool toldAgainByOurLine(const QString& message) {
    return !unusable(message).isEmpty() ||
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
void writeLine(const QString& line) {
    static_cast<void>(std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()));
    static_cast<void>(std::fflush(stderr));
}

}  // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(&DisplayGuard::handle)) {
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
    if (!guard.displayOpen_ && toldAgainByOurLine(message)) {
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
    const QString what = unusable(message);
    if (!what.isEmpty()) tried_.append(what);
}

bool DisplayGuard::screenOrReport() {
    displayOpen_ = true;
    // Another platform started after these: they are news, not the reason to end.
    passOnHeld();
    if (QGuiApplication::primaryScreen() != nullptr) return true;
    writeLine(QStringLiteral("plotform: cannot show the window: the %1 platform has no screen")
                  .arg(QGuiApplication::platformName()));
    return false;
}

void DisplayGuard::giveUp() const {
    if (displayOpen_) {
        writeLine(QStringLiteral("plotform: cannot show the window on the %1 platform")
                      .arg(QGuiApplication::platformName()));
    } else if (tried_.isEmpty() && (memoryShort_ || !OutOfMemory::available(kPlatformBytes))) {
        writeLine(QStringLiteral("plotform: cannot open a display: out of memory"));
    } else if (tried_.isEmpty()) {
        writeLine(
            QStringLiteral("plotform: cannot open a display: no windowing system could start"));
    } else {
        writeLine(QStringLiteral("plotform: cannot open a display: ") +
                  tried_.join(QStringLiteral("; ")));
    }
    std::_Exit(EXIT_FAILURE);
}
