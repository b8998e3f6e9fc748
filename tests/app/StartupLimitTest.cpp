// SPDX-License-Identifier: MIT
// What the start-up limit names as waited for, from the arguments and the
// environment Qt chooses its platform and display by.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/StartupLimit.h"

namespace {

struct Case {
    const char* label;
    std::vector<std::string> arguments;
    // QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR; "" unset.
    std::vector<std::string> environment;
    const char* server;
};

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
    EXPECT_EQ(StartupLimit::displayServer(static_cast<int>(argv.size()), argv.data()), row.server);
}

std::string caseLabel(const ::testing::TestParamInfo<Case>& row) {
    return row.param.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayServer,
    ::testing::Values(
        Case{"x_by_default", {}, {"", "", ":3", "", ""}, "the X server at :3"},
        Case{"no_display", {}, {"", "", "", "", ""}, "an X server"},
        Case{"display_option", {"-display", ":7"}, {"", "", ":3", "", ""}, "the X server at :7"},
        Case{"wayland_session",
             {},
             {"", "wayland", ":3", "wayland-1", "/run/user/5"},
             "the Wayland compositor at /run/user/5/wayland-1"},
        Case{"wayland_default_socket",
             {},
             {"wayland", "", "", "", "/run/user/5"},
             "the Wayland compositor at /run/user/5/wayland-0"},
        Case{"first_of_a_list",
             {},
             {"wayland;xcb", "", ":3", "/tmp/w", ""},
             "the Wayland compositor at /tmp/w"},
        Case{"platform_option",
             {"-platform", "xcb"},
             {"wayland", "", ":3", "", ""},
             "the X server at :3"},
        Case{"options_left_out",
             {},
             {"linuxfb:fb=/dev/fb1", "", "", "", ""},
             "the linuxfb platform"}),
    caseLabel);

}  // namespace
