// SPDX-License-Identifier: MIT
#include "WestonSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "WaylandClientEnvironment.h"

namespace {

// Runs a headless weston for a test and reads its state back through command-line tools. start()
// checks the tools, lays out two folders, launches the compositor and polls it, and hands out the
// session only once it has answered. After that, view() and screenshot() go through run(), which
// starts a tool as one more client of the compositor, and view() parses the printed scene graph as
// text. Failures during start come back as an outcome with a reason, later ones as nullopt or a
// null image.
constexpr int kWestonStartMilliseconds = 15000;
constexpr int kWestonPollMilliseconds = 20;
constexpr auto kWidth = "1024";
constexpr auto kHeight = "768";

// The far corner counts as exclusive, so (32, 32) -> (132, 82) gives 100 x 50. QRect's constructor
// from two points would count both corners in and give 101 x 51.
QRect between(const QRegularExpressionMatch& corners) {
    const QPoint from(corners.captured(1).toInt(), corners.captured(2).toInt());
    const QPoint to(corners.captured(3).toInt(), corners.captured(4).toInt());
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

// One view of the scene graph as weston-debug prints it: a header line, then
// "position: (x, y) -> (x, y)" and, for a window that set one, "[opaque: ...]".
std::optional<WestonSession::View> toplevelIn(const QString& block) {
    static const QRegularExpression header(QStringLiteral(
        R"(role xdg_toplevel, PID (\d+), surface ID \d+, top-level window '([^']*)' of ([^,]*),)"));
    static const QRegularExpression position(
        QStringLiteral(R"(position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    static const QRegularExpression opaque(
        QStringLiteral(R"(\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])"));
    const QRegularExpressionMatch named = header.match(block);
    const QRegularExpressionMatch placed = position.match(block);
    // Views of other roles fail here. A missing opaque region does not: view.opaque then stays
    // empty, which view() takes as a window still to be drawn.
    if (!named.hasMatch() || !placed.hasMatch()) return std::nullopt;
    WestonSession::View view;
    view.pid = named.captured(1).toLongLong();
    view.title = named.captured(2);
    view.appId = named.captured(3);
    view.surface = between(placed);
    if (const QRegularExpressionMatch client = opaque.match(block); client.hasMatch()) {
        view.opaque = between(client);
    }
    return view;
}

}  // namespace

WestonSession::Start WestonSession::start(const QString& logPrefix) {
    Start result;
    if (!toolInstalled(QStringLiteral("weston"))) {
        result.outcome = Outcome::Unavailable;
        result.reason =
            QStringLiteral("weston is not installed (tools/install-deps.sh installs it)");
        return result;
    }
    // A missing helper leaves the outcome at its initial value, where a missing weston sets
    // Unavailable; the reason names the tool.
    for (const char* tool : {"weston-debug", "weston-screenshooter"}) {
        if (!toolInstalled(QString::fromLatin1(tool))) {
            result.reason = QString::fromLatin1(tool) +
                            QStringLiteral(" is not installed (tools/install-deps.sh installs it)");
            return result;
        }
    }
    // Every early return from here on destroys the session, and with it the temporary folder.
    // compositor_ is declared after base_, so the process guard goes before the folder weston runs
    // in.
    std::unique_ptr<WestonSession> session(new WestonSession);
    session->compositorFolder_ = session->base_.filePath(QStringLiteral("compositor"));
    session->clientFolder_ = session->base_.filePath(QStringLiteral("client"));
    constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The checks run left to right: a folder must exist before its permissions can be set.
    // Owner-only access is what XDG_RUNTIME_DIR demands, and weston gets compositorFolder_ as that
    // directory.
    if (!session->base_.isValid() || !QDir().mkdir(session->compositorFolder_) ||
        !QDir().mkdir(session->clientFolder_) ||
        !QFile::setPermissions(session->compositorFolder_, kOwnerOnly) ||
        !QFile::setPermissions(session->clientFolder_, kOwnerOnly)) {
        result.reason = QStringLiteral("could not lay out the folders in ") + session->base_.path();
        return result;
    }

    // Starts empty instead of from the system environment, so that variables of the surrounding
    // desktop such as DISPLAY or WAYLAND_DISPLAY do not reach weston.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), session->compositorFolder_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session->compositorFolder_);
    const QString log = logPrefix + QStringLiteral("weston.log");
    // The socket name must stay the one clientEnvironment() builds its path from. Without --debug,
    // weston-debug has nothing to talk to, and waitUntilServing() would never succeed.
    session->compositor_.emplace(
        QStringLiteral("weston"),
        QStringList{QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--debug"), QStringLiteral("--no-config"),
                    QStringLiteral("--idle-time=0"),
                    QStringLiteral("--socket=") + QString::fromLatin1(kCompositorSocket),
                    QStringLiteral("--width=") + QString::fromLatin1(kWidth),
                    QStringLiteral("--height=") + QString::fromLatin1(kHeight)},
        environment, log);
    if (!session->waitUntilServing()) {
        // Read after the wait, this tells a weston that is alive but silent (Broken) from one that
        // has exited or never ran (Unavailable).
        const bool ran = session->compositor_->running();
        result.outcome = ran ? Outcome::Broken : Outcome::Unavailable;
        result.reason =
            QStringLiteral("weston %1: %2")
                .arg(ran ? QStringLiteral("did not answer in time")
                         : QStringLiteral("could not start"),
                     session->compositor_->started() ? logTail(log)
                                                     : session->compositor_->errorText());
        return result;
    }
    result.session = std::move(session);
    result.outcome = Outcome::Ready;
    return result;
}

bool WestonSession::waitUntilServing() const {
    const QDeadlineTimer deadline(kWestonStartMilliseconds);
    // Stops early when weston exits, so a failed launch does not cost the full 15 seconds. The
    // deadline is checked only between probes, so the last one may run past it.
    while (!deadline.hasExpired() && compositor_->running()) {
        if (run(QStringLiteral("weston-debug"), {QStringLiteral("--list")}).ok()) return true;
        QThread::msleep(kWestonPollMilliseconds);
    }
    return false;
}

QProcessEnvironment WestonSession::clientEnvironment() const {
    // A full path, because the socket lies in the compositor's folder while the client is given a
    // different one.
    return waylandClientEnvironment(
        compositorFolder_ + QStringLiteral("/") + QString::fromLatin1(kCompositorSocket),
        clientFolder_);
}

ToolResult WestonSession::run(const QString& tool, const QStringList& arguments,
                              const QString& folder) const {
    return runTool(clientEnvironment(), tool, arguments, kToolTimeoutMilliseconds, folder);
}

std::optional<WestonSession::View> WestonSession::view(qint64 pid) const {
    const ToolResult graph = run(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!graph.ok()) return std::nullopt;
    // Each piece after the first holds one view; the text before the first view has no header and
    // is skipped by toplevelIn().
    for (const QString& block :
         QString::fromLocal8Bit(graph.output).split(QStringLiteral("View "))) {
        std::optional<View> view = toplevelIn(block);
        if (view && view->pid == pid && !view->opaque.isEmpty()) return view;
    }
    return std::nullopt;
}

// weston-screenshooter names its file itself, in the folder it runs in.
QImage WestonSession::screenshot(const QString& path) const {
    // A fresh folder, so the single PNG found below can only be the one just taken.
    const QTemporaryDir folder;
    if (!folder.isValid() || !run(QStringLiteral("weston-screenshooter"), {}, folder.path()).ok()) {
        return {};
    }
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (shots.size() != 1) return {};
    // QFile::copy() refuses to overwrite, so a picture left from an earlier call has to go first.
    QFile::remove(path);
    if (!QFile::copy(folder.filePath(shots.front()), path)) return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}
