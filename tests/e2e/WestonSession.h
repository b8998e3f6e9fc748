// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include "ProcessGuard.h"
#include "SessionStart.h"
#include "ToolRun.h"

// A private weston for one test: its headless backend, software rendering and
// the desktop shell, with the debug protocol on so that the test can read the
// scene graph and take screenshots. It offers no input and no server-side
// decorations: Qt draws its own frame there. Owns the compositor.
class WestonSession {
  public:
    using Outcome = SessionOutcome;
    using Start = SessionStart<WestonSession>;
    // A top-level window as the scene graph shows it, in the output's pixels.
    struct View {
        QString title;
        QString appId;
        qint64 pid = 0;
        // The whole surface, and the part of it the window says is opaque: its client area.
        QRect surface;
        QRect opaque;
    };

    // Logs go to `logPrefix` + "weston.log".
    [[nodiscard]] static Start start(const QString& logPrefix);

    // The environment a client of this desktop gets, as SwaySession gives it.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;
    // The xdg_toplevel of process `pid`, once it has drawn itself.
    [[nodiscard]] std::optional<View> view(qint64 pid) const;
    // The whole output, saved to `path`.
    [[nodiscard]] QImage screenshot(const QString& path) const;

  private:
    WestonSession() = default;
    [[nodiscard]] bool waitUntilServing() const;
    [[nodiscard]] ToolResult run(const QString& tool, const QStringList& arguments,
                                 const QString& folder = {}) const;

    QTemporaryDir base_;
    QString compositorFolder_;
    QString clientFolder_;
    std::optional<ProcessGuard> compositor_;
};
