// SPDX-License-Identifier: MIT
// The line of ours where Qt ends the program because the display's connection
// broke: each case in a child process of its own, as Qt's exit(1) ends one.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/GuardChild.h"

#include "startup/DisplayLoss.h"

namespace {

// What Xlib writes before it calls exit(1), as under an address-space limit.
constexpr const char* kXlibsLines =
    "XIO:  fatal IO error 12 (Cannot allocate memory) on X server \":5\"\n"
    "      after 403 requests (366 known processed) with 0 events remaining.\n";
constexpr int kReturnedStatus = 3;
using guard_child::Arguments;

// Where the limit cannot be set, the child ends as the test expects of it.
void shortenAddressSpace() {
    guard_child::shortenAddressSpace(kReturnedStatus);
}

class DisplayLossDeath : public testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(DisplayLossDeath, AnExitBeforeMainReturnsEndsWithOurLineAfterQtsAndStatusOne) {
    EXPECT_EXIT(
        {
            Arguments arguments;
            const DisplayLoss loss(arguments.count(), arguments.values());
            static_cast<void>(std::fputs(kXlibsLines, stderr));
            std::exit(EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "remaining\\.\nplotform: cannot go on: the connection to the X server at :5 broke\n$");
}

TEST_F(DisplayLossDeath, SaysMemoryWhereItRanOut) {
    EXPECT_EXIT(
        {
            Arguments arguments;
            const DisplayLoss loss(arguments.count(), arguments.values());
            shortenAddressSpace();
            std::exit(EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "^plotform: cannot go on: out of memory; the connection to the X server at :5 broke\n$");
}

TEST_F(DisplayLossDeath, MainReturningIsNoLoss) {
    EXPECT_EXIT(
        {
            {
                Arguments arguments;
                const DisplayLoss loss(arguments.count(), arguments.values());
            }
            std::exit(kReturnedStatus);
        },
        testing::ExitedWithCode(kReturnedStatus), "^$");
}

}  // namespace
