// SPDX-License-Identifier: MIT
// The real program where memory is short, as a user would start it: under an
// address-space limit (ulimit -v 200000) at a scale (QT_SCALE_FACTOR=20) whose
// picture cannot be had. A press through the keyboard shows a message box
// over the window instead of a crash; the program lives on, closes with
// status 0 and leaves no core behind.
#include <QDeadlineTimer>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "XSession.h"
#include "support/Sanitizers.h"

namespace {

constexpr int kDpi = 96;
constexpr int kScale = 20;
constexpr rlim_t kAddressSpaceBytes = rlim_t{200000} * 1024;
// The program must be gone this soon after the window manager asks it to close.
constexpr int kPromptExitMilliseconds = 5000;
// How long one look for the message box lasts.
constexpr int kLookMilliseconds = 200;

class LowMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        if (kUnderAddressSanitizer) {
            GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory, so the program "
                            "cannot start under an address-space limit at all";
        }
        QDir().mkpath(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        prefix_ = QStringLiteral(PLOTFORM_E2E_ARTIFACTS "/LowMemory-");
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(cores_.isValid());
    }

    QString prefix_;
    QTemporaryDir cores_;
    std::unique_ptr<XSession> session_;
    // Declared after the session, so the program ends before its display.
    std::unique_ptr<ProgramWindow> program_;
};

TEST_F(LowMemory, APressShowsAMessageAndTheProgramGoesOnAndEndsWithSuccess) {
    QString failure;
    program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), kScale,
                                    prefix_ + QStringLiteral("plotform.log"), failure,
                                    {kAddressSpaceBytes, cores_.path()});
    ASSERT_TRUE(program_) << failure.toStdString();

    // The window takes the focus, which goes to Picture1, first in the tab
    // order; Tab moves it to Com1 and Space presses it.
    const XWindow& form = program_->window();
    ASSERT_TRUE(form.activate());
    ASSERT_TRUE(form.pressKey(QStringLiteral("Tab")));
    ASSERT_TRUE(form.pressKey(QStringLiteral("space")));

    const std::optional<XWindow> box = program_->messageBox();
    ASSERT_TRUE(box) << "no message box came up over the window";
    EXPECT_TRUE(program_->process().running()) << "the program ended at the press";
    EXPECT_TRUE(box->property(QStringLiteral("_NET_WM_WINDOW_TYPE"))
                    .contains("_NET_WM_WINDOW_TYPE_DIALOG"));

    // Dismissed as a user would, with Escape; then the window closes through
    // its window manager (Alt+F4) and the program ends with success.
    ASSERT_TRUE(box->activate());
    ASSERT_TRUE(box->pressKey(QStringLiteral("Escape")));
    // The box takes a moment to go once Escape has reached it.
    const QDeadlineTimer gone(kPromptExitMilliseconds);
    while (program_->messageBox(kLookMilliseconds) && !gone.hasExpired()) {
    }
    ASSERT_FALSE(program_->messageBox(kLookMilliseconds)) << "the message box stayed";
    EXPECT_TRUE(program_->process().running());
    ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(*program_, kPromptExitMilliseconds));
    EXPECT_TRUE(QDir(cores_.path()).entryList({QStringLiteral("core*")}, QDir::Files).isEmpty())
        << "a core file was left in " << cores_.path().toStdString();
}

}  // namespace
