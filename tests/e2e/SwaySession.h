// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProcessGuard.h"
#include "SessionStart.h"
#include "ToolRun.h"

// A private Wayland desktop for one test: sway on headless outputs, with its
// own runtime folder, sockets and configuration, and a virtual keyboard held
// in its seat so that the focused window is active and keys typed with wtype
// reach it. Sway will not run as root; started by root, it runs as `nobody`.
// Owns the compositor and the keyboard and ends both when it goes.
class SwaySession {
  public:
    using Outcome = SessionOutcome;
    using Start = SessionStart<SwaySession>;

    // `config` is sway's configuration; logs go to `logPrefix` + "sway.log" and "keyboard.log".
    [[nodiscard]] static Start start(const QString& config, const QString& logPrefix);

    // The environment a client of this desktop gets (waylandClientEnvironment),
    // with sway's IPC socket.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;
    [[nodiscard]] ToolResult run(const QString& tool, const QStringList& arguments) const;
    // One sway command (criteria and all); true when sway carried out every part of it.
    [[nodiscard]] bool command(const QString& command) const;
    // A swaymsg query such as "get_tree", as sway answers it.
    [[nodiscard]] std::optional<QJsonDocument> query(const QString& type) const;

  private:
    SwaySession() = default;
    [[nodiscard]] bool makeFolders(const QString& config, QString& failure);
    [[nodiscard]] bool waitUntilServing() const;
    [[nodiscard]] bool waitForKeyboard() const;
    [[nodiscard]] QString ipcSocket() const;

    QTemporaryDir base_;
    QString compositorFolder_;
    QString clientFolder_;
    QString waylandSocket_;
    std::optional<ProcessGuard> compositor_;
    // Declared after the compositor, so it ends first.
    std::optional<ProcessGuard> keyboard_;
};
