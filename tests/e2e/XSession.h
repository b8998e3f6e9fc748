// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ProcessGuard.h"
#include "SessionStart.h"
#include "ToolRun.h"

// A private X display for one test: an Xvfb server on a display number it
// picks itself, and a real window manager (openbox) on it. Owns both and ends
// them, the window manager first, when it goes.
class XSession {
  public:
    using Outcome = SessionOutcome;
    using Start = SessionStart<XSession>;
    using ToolResult = ::ToolResult;

    // The screen a session has unless a test needs a larger one.
    static constexpr QSize kScreenSize{1600, 1200};

    // Logs go to `logPrefix` + "xvfb.log" and "openbox.log".
    [[nodiscard]] static Start start(int dpi, const QString& windowManagerConfig,
                                     const QString& logPrefix, QSize screen = kScreenSize);

    [[nodiscard]] const QString& display() const { return display_; }
    // The environment a client of this display gets: ours, with DISPLAY set
    // and whatever could change the window's scale or platform taken out.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;
    // Runs an X tool against this display and waits for it.
    [[nodiscard]] ToolResult run(const QString& tool, const QStringList& arguments,
                                 int timeoutMilliseconds = kToolTimeoutMilliseconds) const;

    [[nodiscard]] static bool installed(const QString& tool);
    // The whole screen, saved to `path`.
    [[nodiscard]] QImage grabScreen(const QString& path) const;

  private:
    XSession(ProcessGuard server, QString display);
    [[nodiscard]] bool waitForWindowManager() const;

    ProcessGuard server_;
    QString display_;
    // Declared after the server, so it ends first.
    std::optional<ProcessGuard> windowManager_;
};
