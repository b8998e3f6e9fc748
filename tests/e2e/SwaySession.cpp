// SPDX-License-Identifier: MIT
#include "SwaySession.h"

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include "WaylandClientEnvironment.h"

namespace {

// Runs a headless sway for a test, in folders and on sockets of its own, and talks to it through
// swaymsg. start() first lays out the folders, since both environments are built from their paths,
// then starts sway, waits until it answers, and only then plugs in a virtual keyboard held by a
// wtype process. The session is handed over once sway lists that keyboard; on an earlier return it
// is destroyed with whatever it had started. As root, sway is run as an unprivileged user, which
// is why folder owners and permissions matter here.
constexpr int kSwayStartMilliseconds = 15000;
constexpr int kSwayPollMilliseconds = 20;
// How long the held keyboard stays; far longer than any test runs.
constexpr auto kKeyboardHoldMilliseconds = "600000";
// The outputs the configuration lays out.
constexpr auto kOutputs = "2";
// Whom sway runs as when the test runs as root.
constexpr auto kUnprivileged = "nobody";

// The user sway runs as when the test runs as root; null when it does not.
const passwd* unprivilegedUser() {
    // Null also means that root found no such user. makeFolders() fails in that case, so when
    // start() asks afterwards, null can only mean that the test is not root.
    return ::geteuid() == 0 ? ::getpwnam(kUnprivileged) : nullptr;
}

// The first folder from `path` up that other users may not pass through, if any.
QString closedToOthers(const QString& path) {
    // For /tmp/x this looks at /tmp/x, /tmp and /, and stops when there is no parent left. One
    // folder without the execute bit for others bars the way to everything below it.
    for (QDir folder(path);;) {
        if (!QFileInfo(folder.path()).permission(QFile::ExeOther)) return folder.path();
        if (!folder.cdUp()) return {};
    }
}

QString missingTool() {
    for (const char* tool : {"swaymsg", "grim", "wtype"}) {
        if (!toolInstalled(QString::fromLatin1(tool))) return QString::fromLatin1(tool);
    }
    return {};
}

}  // namespace

SwaySession::Start SwaySession::start(const QString& config, const QString& logPrefix) {
    Start result;
    if (!toolInstalled(QStringLiteral("sway"))) {
        // Without sway the outcome is Unavailable; a missing helper tool, below, sets only the
        // reason and leaves the outcome as it was constructed.
        result.outcome = Outcome::Unavailable;
        result.reason = QStringLiteral("sway is not installed (tools/install-deps.sh installs it)");
        return result;
    }
    if (const QString tool = missingTool(); !tool.isEmpty()) {
        result.reason =
            tool + QStringLiteral(" is not installed (tools/install-deps.sh installs it)");
        return result;
    }
    std::unique_ptr<SwaySession> session(new SwaySession);
    if (!session->makeFolders(config, result.reason)) return result;

    // Built from nothing rather than from the test's environment, so that the display variables of
    // a desktop the test runs on do not reach sway.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), session->compositorFolder_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session->compositorFolder_);
    // Sway opens its IPC socket at this path, and clientEnvironment() gives swaymsg the same one.
    environment.insert(QStringLiteral("SWAYSOCK"), session->ipcSocket());
    // No graphics card, monitor or input device is needed: outputs exist in memory, pixman draws
    // in software, and sway starts even though libinput finds no devices.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::fromLatin1(kOutputs));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    const QStringList sway{QStringLiteral("sway"), QStringLiteral("--config"),
                           session->compositorFolder_ + QStringLiteral("/config")};
    const QString log = logPrefix + QStringLiteral("sway.log");
    if (const passwd* user = unprivilegedUser()) {
        // setpriv sets the parent-death signal again after it gives up root,
        // which clears it, so sway still goes if the test is killed.
        session->compositor_.emplace(
            QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=%1").arg(user->pw_uid),
                        QStringLiteral("--regid=%1").arg(user->pw_gid),
                        QStringLiteral("--clear-groups"), QStringLiteral("--pdeathsig=KILL"),
                        QStringLiteral("--")} +
                sway,
            environment, log);
    } else {
        session->compositor_.emplace(sway.front(), sway.mid(1), environment, log);
    }
    if (!session->waitUntilServing()) {
        // Still running but silent is Broken; already gone is taken to mean that sway cannot run
        // here. A process that never started has no log of its own to quote, hence errorText().
        const bool ran = session->compositor_->running();
        result.outcome = ran ? Outcome::Broken : Outcome::Unavailable;
        result.reason =
            QStringLiteral("sway %1: %2")
                .arg(ran ? QStringLiteral("did not answer in time")
                         : QStringLiteral("could not start"),
                     session->compositor_->started() ? logTail(log)
                                                     : session->compositor_->errorText());
        return result;
    }

    // The headless seat has no keyboard of its own. A virtual one lasts only as long as the client
    // that made it, so wtype is told to sleep for 600000 ms, ten minutes, and is kept in the
    // session. It connects as a client, so sway has to be serving by now.
    session->keyboard_.emplace(
        QStringLiteral("wtype"),
        QStringList{QStringLiteral("-s"), QString::fromLatin1(kKeyboardHoldMilliseconds)},
        session->clientEnvironment(), logPrefix + QStringLiteral("keyboard.log"));
    if (!session->waitForKeyboard()) {
        result.reason = QStringLiteral("no keyboard came into sway's seat: ") +
                        logTail(logPrefix + QStringLiteral("keyboard.log"));
        return result;
    }
    result.session = std::move(session);
    result.outcome = Outcome::Ready;
    return result;
}

// The compositor's own folder is its runtime folder: only its user may enter
// it, and clients reach the socket by its full path. The clients get another.
bool SwaySession::makeFolders(const QString& config, QString& failure) {
    if (!base_.isValid()) {
        failure = QStringLiteral("no temporary folder: ") + base_.errorString();
        return false;
    }
    compositorFolder_ = base_.filePath(QStringLiteral("compositor"));
    clientFolder_ = base_.filePath(QStringLiteral("client"));
    constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The steps run in order and stop at the first failure. Permissions are set explicitly because
    // mkdir() is subject to the umask, and the temporary folder, private when created, is opened
    // for others to pass through but not to list.
    const bool made =
        QDir().mkdir(compositorFolder_) && QDir().mkdir(clientFolder_) &&
        QFile::setPermissions(base_.path(), kOwnerOnly | QFile::ExeGroup | QFile::ExeOther) &&
        QFile::setPermissions(compositorFolder_, kOwnerOnly) &&
        QFile::setPermissions(clientFolder_, kOwnerOnly) &&
        QFile::copy(config, compositorFolder_ + QStringLiteral("/config"));
    if (!made) {
        failure = QStringLiteral("could not lay out the folders in ") + base_.path();
        return false;
    }
    waylandSocket_ =
        compositorFolder_ + QStringLiteral("/") + QString::fromLatin1(kCompositorSocket);
    // Otherwise sway runs as the user who just made the folders and owns them already.
    if (::geteuid() != 0) return true;
    const passwd* user = unprivilegedUser();
    // The folder admits its owner alone, so sway could not enter it as another user while root
    // owned it.
    if (user == nullptr || ::chown(QFile::encodeName(compositorFolder_).constData(), user->pw_uid,
                                   user->pw_gid) != 0) {
        failure = QStringLiteral("could not hand %1 to the user %2")
                      .arg(compositorFolder_, QString::fromLatin1(kUnprivileged));
        return false;
    }
    // The folders above the temporary one count as well: if TMPDIR lies below a folder with mode
    // 0700, sway's user cannot get through. Checking here gives a reason that names the folder.
    if (const QString closed = closedToOthers(base_.path()); !closed.isEmpty()) {
        failure = QStringLiteral(
                      "%1 cannot reach its folder: %2 is closed to other users "
                      "(TMPDIR names the folder the tests work in)")
                      .arg(QString::fromLatin1(kUnprivileged), closed);
        return false;
    }
    return true;
}

QString SwaySession::ipcSocket() const {
    return compositorFolder_ + QStringLiteral("/ipc.sock");
}

bool SwaySession::waitUntilServing() const {
    const QDeadlineTimer deadline(kSwayStartMilliseconds);
    while (!deadline.hasExpired() && compositor_->running()) {
        // The socket file alone does not show that sway handles requests, so it must also answer
        // one. Looking for the file first spares a swaymsg process on each early round.
        if (QFileInfo::exists(waylandSocket_) && query(QStringLiteral("get_outputs"))) return true;
        QThread::msleep(kSwayPollMilliseconds);
    }
    return false;
}

bool SwaySession::waitForKeyboard() const {
    const QDeadlineTimer deadline(kSwayStartMilliseconds);
    while (!deadline.hasExpired() && keyboard_->running()) {
        const std::optional<QJsonDocument> inputs = query(QStringLiteral("get_inputs"));
        // A failed query is simply tried again at the next poll; only the deadline or the end of
        // wtype gives up.
        if (inputs) {
            for (const auto& input : inputs->array()) {
                if (input[QStringLiteral("type")].toString() == QStringLiteral("keyboard")) {
                    return true;
                }
            }
        }
        QThread::msleep(kSwayPollMilliseconds);
    }
    return false;
}

QProcessEnvironment SwaySession::clientEnvironment() const {
    // Needs the paths set by makeFolders(). Clients get their own runtime folder and reach sway's
    // Wayland socket by its full path.
    QProcessEnvironment environment = waylandClientEnvironment(waylandSocket_, clientFolder_);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    environment.insert(QStringLiteral("SWAYSOCK"), ipcSocket());
    return environment;
}

ToolResult SwaySession::run(const QString& tool, const QStringList& arguments) const {
    return runTool(clientEnvironment(), tool, arguments);
}

bool SwaySession::command(const QString& command) const {
    const ToolResult result = run(QStringLiteral("swaymsg"), {QStringLiteral("--raw"), command});
    if (!result.ok()) return false;
    const QJsonArray replies = QJsonDocument::fromJson(result.output).array();
    // Sway sends one reply for each command in the string, so "a; b" succeeds only if both do. An
    // empty list is ruled out first because all_of() is true for it; a reply without "success"
    // counts as failed.
    return !replies.isEmpty() && std::ranges::all_of(replies, [](const auto& reply) {
        return reply[QStringLiteral("success")].toBool();
    });
}

std::optional<QJsonDocument> SwaySession::query(const QString& type) const {
    const ToolResult result = runTool(clientEnvironment(), QStringLiteral("swaymsg"),
                                      {QStringLiteral("--raw"), QStringLiteral("--type"), type});
    if (!result.ok()) return std::nullopt;
    QJsonDocument answer = QJsonDocument::fromJson(result.output);
    // Output that is not JSON gives a null document and so no answer, while an empty array is an
    // answer and is returned.
    if (answer.isNull()) return std::nullopt;
    return answer;
}
