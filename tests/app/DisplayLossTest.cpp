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

#include "startup/DisplayLoss.h"

namespace {

// What Xlib writes before it calls exit(1), as under an address-space limit.
constexpr const char* kXlibsLines =
    "XIO:  fatal IO error 12 (Cannot allocate memory) on X server \":5\"\n"
    "      after 403 requests (366 known processed) with 0 events remaining.\n";
constexpr int kReturnedStatus = 3;
// Address space left to the process: less than the loss looks for, more than it takes.
constexpr rlim_t kLeftBytes = rlim_t{8} << 20U;

// The loss as main makes it, for the X server at :5 whatever the environment.
struct Arguments {
    std::vector<std::string> words{"plotform", "-platform", "xcb", "-display", ":5"};
    std::vector<char*> pointers;
    Arguments() {
        for (std::string& word : words) pointers.push_back(word.data());
    }
    [[nodiscard]] int count() const { return static_cast<int>(pointers.size()); }
    [[nodiscard]] char** values() { return pointers.data(); }
};

// Leaves the process this little more address space than it has mapped.
void shortenAddressSpace() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t mapped = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{mapped + kLeftBytes, mapped + kLeftBytes};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(kReturnedStatus);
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
