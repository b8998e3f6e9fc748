// SPDX-License-Identifier: MIT
#include "XWindow.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include "XSession.h"

namespace {

// The pause between two looks at the server, both while a window is awaited and while it is being
// iconified.
constexpr int kXWindowPollMilliseconds = 50;
// How long a window manager on a loaded machine may take to iconify a window.
constexpr int kIconifyMilliseconds = 30000;
// Between typed keys: as quick as a fast typist.
constexpr int kTypingDelayMilliseconds = 30;
// xprop cuts a property short at about 250,000 bytes unless told otherwise;
// the 256-pixel image of an icon alone takes 256 KiB.
constexpr int kPropertyBytes = 16 << 20;

// Reads the first whole number after `label` and a colon: "Width: 640" gives 640, no match gives
// -1. The match is case-sensitive, so "Width" passes over "Border width". The label goes into the
// pattern unescaped and must hold no special characters.
int field(const QByteArray& text, const char* label) {
    const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLocal8Bit(text));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

std::optional<XWindow> XWindow::find(const XSession& session, const QString& title, qint64 pid,
                                     int timeoutMilliseconds, const QString& besides) {
    // xdotool takes the name as a regular expression. Escaped and anchored, "Plot (1)" matches its
    // brackets literally and does not match "Plot (1) copy".
    const QString exactTitle =
        QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$");
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!deadline.hasExpired()) {
        // With --all a window has to meet every condition; otherwise the right process or the
        // right title alone would do.
        QStringList search{QStringLiteral("search"), QStringLiteral("--all"),
                           QStringLiteral("--onlyvisible")};
        if (pid > 0) search << QStringLiteral("--pid") << QString::number(pid);
        search << QStringLiteral("--name") << exactTitle;
        const XSession::ToolResult found = session.run(QStringLiteral("xdotool"), search);
        // Splitting empty output still yields one empty item, hence the check for an empty id. The
        // first id that is not `besides` wins.
        for (const QByteArray& id : found.output.trimmed().split('\n')) {
            if (found.ok() && !id.isEmpty() && QString::fromLatin1(id) != besides) {
                return XWindow(session, QString::fromLatin1(id));
            }
        }
        QThread::msleep(kXWindowPollMilliseconds);
    }
    return std::nullopt;
}

std::optional<XWindow::Geometry> XWindow::geometry() const {
    const XSession::ToolResult info =
        session_->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id_});
    // xwininfo fails once the window is gone; that is no geometry at all, unlike an unmapped
    // window, which has one with `viewable` false.
    if (!info.ok()) return std::nullopt;
    Geometry geometry;
    geometry.position = {field(info.output, "Absolute upper-left X"),
                         field(info.output, "Absolute upper-left Y")};
    geometry.size = {field(info.output, "Width"), field(info.output, "Height")};
    geometry.viewable = info.output.contains("Map State: IsViewable");
    return geometry;
}

// Both grabs come through here and differ only in the options. A failed import gives a null image,
// and nothing is read from `path`.
QImage XWindow::grabWith(const QStringList& options, const QString& path) const {
    QStringList arguments{QStringLiteral("-silent")};
    arguments << options << QStringLiteral("-window") << id_ << path;
    if (!session_->run(QStringLiteral("import"), arguments).ok()) return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage XWindow::grab(const QString& path) const {
    return grabWith({}, path);
}

QImage XWindow::grabWithFrame(const QString& path) const {
    return grabWith({QStringLiteral("-frame")}, path);
}

bool XWindow::xdotool(const QStringList& arguments) const {
    return session_->run(QStringLiteral("xdotool"), arguments).ok();
}

// One xdotool run does both steps in order, so the click lands where the move ended. True means
// that the events were sent, not that the program has handled them.
bool XWindow::click(QPoint at) const {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id_,
                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

bool XWindow::pressKey(const QString& keysym) const {
    return xdotool({QStringLiteral("key"), keysym});
}

// The server keeps the key down after xdotool exits, so it stays held across later calls until
// releaseKey() is called with the same keysym.
bool XWindow::holdKey(const QString& keysym) const {
    return xdotool({QStringLiteral("keydown"), keysym});
}

bool XWindow::releaseKey(const QString& keysym) const {
    return xdotool({QStringLiteral("keyup"), keysym});
}

// The delay adds up: 100 characters take about 3 seconds, and all of it has to fit in the default
// timeout of run().
bool XWindow::type(const QString& text) const {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                    QString::number(kTypingDelayMilliseconds), text});
}

bool XWindow::activate() const {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id_});
}

bool XWindow::iconify() const {
    // xdotool's --sync does not wait here: it starts from "unmapped" and so
    // finds the window unmapped at once. The window manager answers in its own time.
    if (!xdotool({QStringLiteral("windowminimize"), id_})) return false;
    const QDeadlineTimer deadline(kIconifyMilliseconds);
    for (;;) {
        const std::optional<Geometry> now = geometry();
        // A failed query is not taken as iconified, since the window may be gone. The state is
        // read before the deadline is tested, so a window that goes during the last pause still
        // counts.
        if (now && !now->viewable) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(kXWindowPollMilliseconds);
    }
}

QByteArray XWindow::property(const QString& name, bool asNumbers) const {
    QStringList arguments{QStringLiteral("-id"), id_, QStringLiteral("-notype"),
                          QStringLiteral("-len"), QString::number(kPropertyBytes)};
    // 32c prints each item as an unsigned decimal, separated by commas, which is the form
    // WindowIcon splits and parses. The format has to be given before the name it applies to.
    if (asNumbers) arguments << QStringLiteral("-f") << name << QStringLiteral("32c");
    arguments << name;
    // The exit status is dropped: a caller gets whatever xprop printed, and has to cope with text
    // that holds no value.
    return session_->run(QStringLiteral("xprop"), arguments).output;
}
