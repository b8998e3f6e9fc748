// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class SwaySession;

// A top-level window on a SwaySession as sway sees it and shows it: its state
// from sway's tree, screenshots of its client area through grim, keys typed
// through wtype, and what the compositor does to it through swaymsg. Picked by
// the process that made it; does not own the session.
class SwayWindow {
  public:
    struct State {
        QString title;
        QString appId;
        // "xdg_shell" for a native Wayland window.
        QString shell;
        // How sway frames it: "normal" (its own title bar), "csd" (the client draws its own), ...
        QString border;
        QString output;
        // Device pixels per logical pixel on that output.
        double scale = 0;
        // The client area in the desktop's logical pixels.
        QRect clientArea;
        // The size the window itself has given its surface.
        QSize surfaceSize;
        bool floating = false;
        bool focused = false;
    };

    // Waits until a window of process `pid` is mapped.
    [[nodiscard]] static std::optional<SwayWindow> find(const SwaySession& session, qint64 pid,
                                                        int timeoutMilliseconds);

    [[nodiscard]] std::optional<State> state() const;
    // The client area as the compositor shows it, in device pixels, saved to `path`.
    [[nodiscard]] QImage grab(const QString& path) const;
    // A key typed into whichever window has the keyboard focus.
    [[nodiscard]] bool typeKey(const QString& keysym) const;
    // A key typed into this window once sway gives it the keyboard (waited
    // for up to `timeoutMilliseconds`), until `took()` says it had its effect:
    // a key typed as the window is given the keyboard may be lost, and one
    // that shows nothing for seconds is typed again, at most three times.
    [[nodiscard]] bool typeKeyUntil(const QString& keysym, const std::function<bool()>& took,
                                    int timeoutMilliseconds) const;
    // The keyboard focus to this window, which also raises it.
    [[nodiscard]] bool focus() const;
    // xdg_toplevel close, as a desktop's close button or shortcut sends it.
    [[nodiscard]] bool close() const;
    [[nodiscard]] bool resize(QSize size) const;
    [[nodiscard]] bool moveToOutput(const QString& output) const;

  private:
    SwayWindow(const SwaySession& session, qint64 pid) : session_(&session), pid_(pid) {}
    [[nodiscard]] bool command(const QString& action) const;

    const SwaySession* session_;
    qint64 pid_;
};
