// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "ProgramWindow.h"
#include "XSession.h"

// A private X session under openbox for the running test, in `session`, its
// logs beside the test's other artefacts at `prefix`. Where no X server can
// run here the test is marked skipped with the reason; the caller returns
// when IsSkipped() or HasFatalFailure() says so.
inline void startXSessionForTest(std::unique_ptr<XSession>& session, int dpi,
                                 const QString& windowManagerConfig, const QString& prefix) {
    XSession::Start start = XSession::start(dpi, windowManagerConfig, prefix);
    if (start.outcome == XSession::Outcome::NoXServer) {
        GTEST_SKIP() << "no X server can run here: " << start.reason.toStdString();
    }
    ASSERT_EQ(start.outcome, XSession::Outcome::Ready) << start.reason.toStdString();
    session = std::move(start.session);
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
