// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "ProgramWindow.h"
#include "SessionStart.h"
#include "XSession.h"

// The session just started, for the running test, in `session`. Where its
// server cannot run here the test is marked skipped: "no `server` can run
// here", and the reason. The caller returns when IsSkipped() or
// HasFatalFailure() says so.
template <class Session>
void takeSessionForTest(SessionStart<Session> start, std::unique_ptr<Session>& session,
                        const char* server) {
    if (start.outcome == SessionOutcome::Unavailable) {
        GTEST_SKIP() << "no " << server << " can run here: " << start.reason.toStdString();
    }
    ASSERT_EQ(start.outcome, SessionOutcome::Ready) << start.reason.toStdString();
    session = std::move(start.session);
}

// A private X session under openbox for the running test, in `session`, its
// logs beside the test's other artefacts at `prefix`; skipped as above.
inline void startXSessionForTest(std::unique_ptr<XSession>& session, int dpi,
                                 const QString& windowManagerConfig, const QString& prefix,
                                 QSize screen = XSession::kScreenSize) {
    takeSessionForTest(XSession::start(dpi, windowManagerConfig, prefix, screen), session,
                       "X server");
}

// Closes the program's window as a user does, through the window manager
// (Alt+F4), and expects the program to end by itself, with success, within
// `milliseconds`.
inline void closeThroughTheWindowManager(ProgramWindow& program, int milliseconds) {
    ASSERT_TRUE(program.window().activate());
    ASSERT_TRUE(program.window().pressKey(QStringLiteral("alt+F4")));
    ASSERT_TRUE(program.process().waitForExit(milliseconds))
        << "the program still runs after the window manager asked its window to close";
    EXPECT_TRUE(program.process().exitedNormally());
    EXPECT_EQ(program.process().exitCode(), 0);
}
