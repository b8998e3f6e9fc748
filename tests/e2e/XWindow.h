// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class XSession;

// A top-level window on an XSession, driven the way a user drives it: real
// pointer and key events through XTest (xdotool), screenshots read back from
// the server (ImageMagick's import). Does not own the session.
class XWindow {
  public:
    struct Geometry {
        QPoint position;  // of the client area, on the screen
        QSize size;       // of the client area
        bool viewable = false;
    };

    // Waits until a viewable window titled exactly `title` appears; of process `pid`
    // where that is positive (not every client names its process), and other
    // than the window `besides` where that is given.
    [[nodiscard]] static std::optional<XWindow> find(const XSession& session, const QString& title,
                                                     qint64 pid, int timeoutMilliseconds,
                                                     const QString& besides = {});

    [[nodiscard]] const QString& id() const { return id_; }
    [[nodiscard]] const XSession* session() const { return session_; }
    [[nodiscard]] std::optional<Geometry> geometry() const;
    // The client area as the server shows it, saved to `path` and read back as RGB32.
    [[nodiscard]] QImage grab(const QString& path) const;
    // The window with the window manager's frame around it.
    [[nodiscard]] QImage grabWithFrame(const QString& path) const;
    // Moves the pointer to `at` (client coordinates, device pixels) and clicks button 1.
    [[nodiscard]] bool click(QPoint at) const;
    // Key events go to whichever window has the focus, as typed keys do.
    [[nodiscard]] bool pressKey(const QString& keysym) const;
    [[nodiscard]] bool holdKey(const QString& keysym) const;
    [[nodiscard]] bool releaseKey(const QString& keysym) const;
    // Types `text` a key at a time, as a user types it.
    [[nodiscard]] bool type(const QString& text) const;
    // Asks the window manager to activate (and so restore) the window, and
    // waits until it is the active one.
    [[nodiscard]] bool activate() const;
    // Asks the window manager to iconify the window, and waits until it is
    // no longer viewable; false if it stays so.
    [[nodiscard]] bool iconify() const;
    // One property as xprop prints it; with `asNumbers`, as a list of 32-bit cardinals.
    [[nodiscard]] QByteArray property(const QString& name, bool asNumbers = false) const;

  private:
    XWindow(const XSession& session, QString id) : session_(&session), id_(std::move(id)) {}
    [[nodiscard]] QImage grabWith(const QStringList& options, const QString& path) const;
    [[nodiscard]] bool xdotool(const QStringList& arguments) const;

    const XSession* session_;
    QString id_;
};
