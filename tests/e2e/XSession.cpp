// SPDX-License-Identifier: MIT
#include "XSession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// The longest wait for the line with the display number; a server that stays silent ends start()
// as Unavailable.
constexpr int kServerStartMilliseconds = 15000;
constexpr int kWindowManagerStartMilliseconds = 15000;
constexpr int kServerPollMilliseconds = 50;
// Big enough for the window at twice its size, with its frame.

}  // namespace

// Takes over a server that is already running. The window manager stays unset until start()
// launches it, because it needs the display name stored here.
XSession::XSession(ProcessGuard server, QString display)
    : server_(std::move(server)), display_(std::move(display)) {}

bool XSession::installed(const QString& tool) {
    return toolInstalled(tool);
}

// Only a missing or failing server gives Unavailable. When openbox is missing or fails, only a
// reason is set and the outcome stays as Start began it, yet the session is already in the result:
// callers must go by the outcome, not by whether a session is there.
XSession::Start XSession::start(int dpi, const QString& windowManagerConfig,
                                const QString& logPrefix, QSize screen) {
    Start result;
    if (!installed(QStringLiteral("Xvfb"))) {
        result.outcome = Outcome::Unavailable;
        result.reason = QStringLiteral("Xvfb is not installed (tools/install-deps.sh installs it)");
        return result;
    }
    const QString serverLog = logPrefix + QStringLiteral("xvfb.log");
    // -displayfd: the server picks a free display and writes its number to stdout.
    ProcessGuard server(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-dpi"), QString::number(dpi), QStringLiteral("-nolisten"),
         QStringLiteral("tcp"),
         // No backing store: what a covered window shows must come from the program.
         QStringLiteral("-bs"), QStringLiteral("-noreset")},
        QProcessEnvironment::systemEnvironment(), serverLog);
    // Blocks until the server has chosen its display, so no client is launched before there is a
    // number to connect to.
    const QByteArray number = server.readOutputLine(kServerStartMilliseconds);
    bool numeric = false;
    // Only the check matters here, the value is dropped: the text itself makes the name, so "99"
    // becomes ":99". An empty line is not a number and counts as a failed start.
    number.toInt(&numeric);
    if (!server.started() || !numeric) {
        result.outcome = Outcome::Unavailable;
        result.reason =
            QStringLiteral("Xvfb could not start: %1")
                .arg(server.started() ? ProcessGuard::logTail(serverLog) : server.errorText());
        return result;
    }

    // The constructor is private, so std::make_unique could not call it. From here the result owns
    // the server, and the returns below hand it over still running.
    result.session.reset(
        new XSession(std::move(server), QStringLiteral(":") + QString::fromLatin1(number)));
    XSession& session = *result.session;
    if (!installed(QStringLiteral("openbox"))) {
        result.reason =
            QStringLiteral("openbox is not installed (tools/install-deps.sh installs it)");
        return result;
    }
    // Launched only now because clientEnvironment() reads the session's display; with ours,
    // openbox would go to the desktop the test runs on.
    session.windowManager_.emplace(
        QStringLiteral("openbox"),
        QStringList{QStringLiteral("--sm-disable"), QStringLiteral("--config-file"),
                    windowManagerConfig},
        session.clientEnvironment(), logPrefix + QStringLiteral("openbox.log"));
    if (!session.waitForWindowManager()) {
        result.reason = QStringLiteral("openbox did not take over %1: %2")
                            .arg(session.display_,
                                 ProcessGuard::logTail(logPrefix + QStringLiteral("openbox.log")));
        return result;
    }
    result.outcome = Outcome::Ready;
    return result;
}

// A window manager announces itself on the root window once it manages the screen.
bool XSession::waitForWindowManager() const {
    const QDeadlineTimer deadline(kWindowManagerStartMilliseconds);
    while (!deadline.hasExpired()) {
        // An openbox that has exited will never announce itself, so this fails at once instead of
        // using up the 15 seconds.
        if (!windowManager_->running()) return false;
        const ToolResult check =
            run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        // xprop also succeeds when the property is absent, so its text has to be checked as well
        // as its exit.
        if (check.ok() && check.output.contains("window id")) return true;
        QThread::msleep(kServerPollMilliseconds);
    }
    return false;
}

QProcessEnvironment XSession::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed before the two inserts below. XAUTHORITY goes too, since it belongs to the outer
    // display and this server is started without an authority file.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
          "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY", "XAUTHORITY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

XSession::ToolResult XSession::run(const QString& tool, const QStringList& arguments,
                                   int timeoutMilliseconds) const {
    return runTool(clientEnvironment(), tool, arguments, timeoutMilliseconds);
}

QImage XSession::grabScreen(const QString& path) const {
    // On failure the file is not read, so an older picture at the same path cannot pass for a new
    // one.
    if (!run(QStringLiteral("import"),
             {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"), path})
             .ok()) {
        return {};
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}
