// SPDX-License-Identifier: MIT
// What the start-up limit names as waited for, from the arguments and the
// environment Qt chooses its platform and display by; and when it counts: from
// its making until the window's first paint or the window system's first word
// on the window's state, offscreen.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "startup/StartupLimit.h"

namespace {

// The limit as main makes it, with its 30 s: far longer than any test here.
class StartupLimitCounting : public ::testing::Test {
  protected:
    [[nodiscard]] int argc() const { return 1; }
    [[nodiscard]] char** argv() { return arguments_.data(); }

  private:
    std::string program_ = "plotform";
    std::array<char*, 2> arguments_{program_.data(), nullptr};
};

// Shown, exposed and given all that comes before a paint, the window has not
// been seen to answer yet: the limit goes off at its first paint, and only
// at a paint of that window.
TEST_F(StartupLimitCounting, CountsFromItsMakingUntilTheWindowIsFirstPainted) {
    StartupLimit limit(argc(), argv());
    EXPECT_TRUE(StartupLimit::counting()) << "not counting from its making";
    StartupLimit::displayOpen();
    QWidget window;
    limit.endOnFirstFrame(window);
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.repaint();
    window.setUpdatesEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(StartupLimit::counting()) << "off before the window's first paint";

    window.setUpdatesEnabled(true);
    window.repaint();
    EXPECT_FALSE(StartupLimit::counting()) << "still counting after the window's first paint";
}

// A window the window system shows minimised (or on another desktop) is not
// painted until the user brings it back: the start has succeeded all the same.
TEST_F(StartupLimitCounting, StopsWhenTheWindowSystemTellsTheWindowsState) {
    StartupLimit limit(argc(), argv());
    StartupLimit::displayOpen();
    QWidget window;
    // No paint can be what ends it.
    window.setUpdatesEnabled(false);
    limit.endOnFirstFrame(window);
    window.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([] {
        return !StartupLimit::counting();
    })) << "still counting after the window system said the window is minimised";
}

// The program's own change of the window's state is not the window system's word.
TEST_F(StartupLimitCounting, KeepsCountingThroughTheProgramsOwnStateChange) {
    StartupLimit limit(argc(), argv());
    // Not shown, and so never painted.
    QWidget window;
    limit.endOnFirstFrame(window);
    QWindowStateChangeEvent own(Qt::WindowNoState);
    QCoreApplication::sendEvent(&window, &own);
    EXPECT_TRUE(StartupLimit::counting()) << "off at a state change the program made itself";
}

TEST_F(StartupLimitCounting, StopsWhenTheWindowIsShownOrTheLimitGoes) {
    {
        const StartupLimit limit(argc(), argv());
        ASSERT_TRUE(StartupLimit::counting());
    }
    EXPECT_FALSE(StartupLimit::counting()) << "still counting after the limit went";
    StartupLimit limit(argc(), argv());
    limit.windowShown();
    EXPECT_FALSE(StartupLimit::counting()) << "still counting after the window was shown";
}

struct Case {
    const char* label;
    std::vector<std::string> arguments;
    // QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR; "" unset.
    std::vector<std::string> environment;
    const char* server;
    // The X display a read of the X resources opens; none off X11.
    std::optional<std::string> xDisplay;
};

// In the same order as the columns of Case::environment, since the two are matched by index.
const char* const kVariables[] = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "DISPLAY",
                                  "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

class DisplayServer : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayServer, IsTheOneQtTriesFirst) {
    const Case& row = GetParam();
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
        if (row.environment[i].empty()) {
            ::unsetenv(kVariables[i]);
        } else {
            ::setenv(kVariables[i], row.environment[i].c_str(), 1);
        }
    }
    std::vector<char*> argv;
    std::string program = "plotform";
    argv.push_back(program.data());
    std::vector<std::string> arguments = row.arguments;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(StartupLimit::displayServer(argc, argv.data()), row.server);
    EXPECT_EQ(StartupLimit::xDisplay(argc, argv.data()), row.xDisplay);
}

std::string caseLabel(const ::testing::TestParamInfo<Case>& row) {
    return row.param.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayServer,
    ::testing::Values(Case{"x_by_default", {}, {"", "", ":3", "", ""}, "the X server at :3", ":3"},
                      Case{"no_display", {}, {"", "", "", "", ""}, "an X server", ""},
                      Case{"display_option",
                           {"-display", ":7"},
                           {"", "", ":3", "", ""},
                           "the X server at :7",
                           ":7"},
                      Case{"display_shown_as_text",
                           {},
                           {"", "", "\x1b[31m:3", "", ""},
                           "the X server at \\x1b[31m:3",
                           "\x1b[31m:3"},
                      Case{"wayland_session",
                           {},
                           {"", "wayland", ":3", "wayland-1", "/run/user/5"},
                           "the Wayland compositor at /run/user/5/wayland-1",
                           std::nullopt},
                      Case{"wayland_default_socket",
                           {},
                           {"wayland", "", "", "", "/run/user/5"},
                           "the Wayland compositor at /run/user/5/wayland-0",
                           std::nullopt},
                      Case{"first_of_a_list",
                           {},
                           {"wayland;xcb", "", ":3", "/tmp/w", ""},
                           "the Wayland compositor at /tmp/w",
                           std::nullopt},
                      Case{"platform_option",
                           {"-platform", "xcb"},
                           {"wayland", "", ":3", "", ""},
                           "the X server at :3",
                           ":3"},
                      Case{"options_left_out",
                           {},
                           {"linuxfb:fb=/dev/fb1", "", "", "", ""},
                           "the linuxfb platform",
                           std::nullopt}),
    caseLabel);

}  // namespace
