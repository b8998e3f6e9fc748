// SPDX-License-Identifier: MIT
#include "SwayWindow.h"

#include <algorithm>
#include <vector>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "SwaySession.h"

namespace {

// Pause between checks in find() and waitFor(); a check that queries sway or takes a screenshot
// adds its own time to the interval.
constexpr int kSwayWindowPollMilliseconds = 20;

// A missing or non-numeric key reads as 0, so an absent rectangle comes out as 0x0 at the origin
// rather than as an error.
QRect rectOf(const QJsonValue& value) {
    return {value[QStringLiteral("x")].toInt(), value[QStringLiteral("y")].toInt(),
            value[QStringLiteral("width")].toInt(), value[QStringLiteral("height")].toInt()};
}

// A node of sway's tree and the output it lies on.
struct Found {
    QJsonObject window;
    QJsonObject output;
};

// The window of `pid` anywhere in the tree, tiled or floating, with its output.
std::optional<Found> findIn(const QJsonObject& tree, qint64 pid) {
    // An explicit stack, last in, first out: where several windows share the pid, floating
    // children are looked at before tiled ones, and later siblings before earlier.
    std::vector<Found> pending{{tree, {}}};
    while (!pending.empty()) {
        const Found next = pending.back();
        pending.pop_back();
        const QJsonObject& node = next.window;
        // An output node becomes the output of everything below it; other nodes pass on the one
        // they inherited, which stays empty above any output.
        const QJsonObject output =
            node[QStringLiteral("type")].toString() == QStringLiteral("output") ? node
                                                                                : next.output;
        // A node without a pid reads as 0, so `pid` must not be 0 or the root itself would match.
        if (node[QStringLiteral("pid")].toInteger() == pid) return Found{node, output};
        for (const char* children : {"nodes", "floating_nodes"}) {
            for (const auto& child : node[QString::fromLatin1(children)].toArray()) {
                pending.push_back({child.toObject(), output});
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SwayWindow> SwayWindow::find(const SwaySession& session, qint64 pid,
                                           int timeoutMilliseconds) {
    const SwayWindow window(session, pid);
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!deadline.hasExpired()) {
        const std::optional<State> state = window.state();
        // A 0x0 surface counts as valid but empty, so a window listed before it has a size is
        // waited for. The result keeps only session and pid; each later call looks the window up
        // again.
        if (state && state->surfaceSize.isValid() && !state->surfaceSize.isEmpty()) return window;
        QThread::msleep(kSwayWindowPollMilliseconds);
    }
    return std::nullopt;
}

// A fresh snapshot on each call; empty both when the query fails and when no node has the pid.
std::optional<SwayWindow::State> SwayWindow::state() const {
    const std::optional<QJsonDocument> tree = session_->query(QStringLiteral("get_tree"));
    if (!tree) return std::nullopt;
    const std::optional<Found> found = findIn(tree->object(), pid_);
    if (!found) return std::nullopt;
    const QJsonObject& node = found->window;
    State state;
    state.title = node[QStringLiteral("name")].toString();
    state.appId = node[QStringLiteral("app_id")].toString();
    state.shell = node[QStringLiteral("shell")].toString();
    state.border = node[QStringLiteral("border")].toString();
    state.output = found->output[QStringLiteral("name")].toString();
    state.scale = found->output[QStringLiteral("scale")].toDouble();
    state.floating = node[QStringLiteral("type")].toString() == QStringLiteral("floating_con");
    state.focused = node[QStringLiteral("focused")].toBool();
    // rect is the container, window_rect the content in it, geometry what the window set.
    const QRect container = rectOf(node[QStringLiteral("rect")]);
    const QRect content = rectOf(node[QStringLiteral("window_rect")]);
    state.surfaceSize = rectOf(node[QStringLiteral("geometry")]).size();
    // window_rect is relative to the container: a container at (100,50) with content at (2,26)
    // puts the client area at (102,76). Its size is the surface's own, which may differ from the
    // room sway gives it.
    state.clientArea = QRect(container.topLeft() + content.topLeft(), state.surfaceSize);
    return state;
}

QImage SwayWindow::grab(const QString& path) const {
    const std::optional<State> now = state();
    if (!now) return {};
    const QRect area = now->clientArea;
    const QString region = QStringLiteral("%1,%2 %3x%4")
                               .arg(area.x())
                               .arg(area.y())
                               .arg(area.width())
                               .arg(area.height());
    // The region is in logical pixels and -s multiplies it: 400x300 at scale 2 is saved as
    // 800x600.
    if (!session_
             ->run(QStringLiteral("grim"), {QStringLiteral("-s"), QString::number(now->scale),
                                            QStringLiteral("-g"), region, path})
             .ok()) {
        return {};
    }
    // One fixed pixel format, so that shots compare by colour alone; a file that can't be read
    // gives a null image.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// True says that wtype succeeded, not that the window reacted.
bool SwayWindow::typeKey(const QString& keysym) const {
    return session_->run(QStringLiteral("wtype"), {QStringLiteral("-k"), keysym}).ok();
}

namespace {

// Whether `holds()` came to hold before `timeoutMilliseconds` passed.
bool waitFor(const std::function<bool()>& holds, int timeoutMilliseconds) {
    const QDeadlineTimer deadline(timeoutMilliseconds);
    for (;;) {
        // Checked before the deadline, so even a timeout of 0 gets one check.
        if (holds()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(kSwayWindowPollMilliseconds);
    }
}

}  // namespace

bool SwayWindow::typeKeyUntil(const QString& keysym, const std::function<bool()>& took,
                              int timeoutMilliseconds) const {
    // wtype has no target window, so a key sent before this one is focused would go elsewhere.
    const bool focused = waitFor(
        [this] {
            const std::optional<State> now = state();
            return now && now->focused;
        },
        timeoutMilliseconds);
    if (!focused) return false;
    // A key that took shows within milliseconds, however loaded the machine;
    // one that shows nothing in this long was lost.
    constexpr int kKeyShownMilliseconds = 5000;
    constexpr int kTries = 3;
    for (int tries = 0; tries < kTries; ++tries) {
        if (!typeKey(keysym)) return false;
        // The timeout bounds each wait, not the total: with 30000 each try waits up to 5000 ms,
        // with 2000 up to 2000 ms.
        if (waitFor(took, std::min(kKeyShownMilliseconds, timeoutMilliseconds))) return true;
    }
    return false;
}

// The criteria make sway act on the windows of this process, whichever has the focus, as in
// "[pid=4321] focus".
bool SwayWindow::command(const QString& action) const {
    return session_->command(QStringLiteral("[pid=%1] %2").arg(pid_).arg(action));
}

bool SwayWindow::focus() const {
    return command(QStringLiteral("focus"));
}

bool SwayWindow::close() const {
    return command(QStringLiteral("kill"));
}

// Without units sway takes pixels for a floating window and percentages for a tiled one. True even
// if the client then keeps its own size.
bool SwayWindow::resize(QSize size) const {
    return command(QStringLiteral("resize set %1 %2").arg(size.width()).arg(size.height()));
}

bool SwayWindow::moveToOutput(const QString& output) const {
    return command(QStringLiteral("move container to output ") + output);
}
