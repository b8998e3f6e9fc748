// SPDX-License-Identifier: MIT
// The limit on the program's teardown, each case in a child process of its own.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "startup/TeardownDeadline.h"

namespace {

using std::chrono::milliseconds;

constexpr int kArmedStatus = 7;
constexpr int kOwnStatus = 3;
constexpr milliseconds kShortLimit{50};
// Far longer than the limit: what a teardown stuck for good looks like.
constexpr milliseconds kStuck{20000};

struct TeardownCase {
    const char* name;
    bool armed;
    // How long the teardown takes before the deadline is destroyed.
    milliseconds teardown;
    int expectedStatus;
};

const TeardownCase kCases[] = {
    {"StuckAfterArmingEndsWithTheStatusGiven", true, kStuck, kArmedStatus},
    {"DestroyedInTimeLetsTheProcessGoOn", true, milliseconds{0}, kOwnStatus},
    {"NeverArmedNeverEndsTheProcess", false, kShortLimit * 4, kOwnStatus},
};

class Teardown : public testing::TestWithParam<TeardownCase> {};

TEST_P(Teardown, EndsTheProcessOnlyWhenArmedAndLate) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TeardownCase& c = GetParam();
    EXPECT_EXIT(
        {
            {
                TeardownDeadline deadline(kShortLimit);
                if (c.armed) deadline.arm(kArmedStatus);
                std::this_thread::sleep_for(c.teardown);
            }
            std::exit(kOwnStatus);
        },
        testing::ExitedWithCode(c.expectedStatus), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Teardown, testing::ValuesIn(kCases), [](const auto& row) {
    return std::string(row.param.name);
});

// A teardown that is over ends the wait at once, not at the limit: each close
// of the window would take the whole limit otherwise.
TEST(TeardownDeadline, DestroyedEndsTheWaitAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr milliseconds kLongLimit{5000};
    constexpr int kWaitedStatus = 4;
    EXPECT_EXIT(
        {
            std::chrono::steady_clock::time_point start;
            {
                TeardownDeadline deadline(kLongLimit);
                deadline.arm(kArmedStatus);
                // The watch is waiting by now.
                std::this_thread::sleep_for(kShortLimit);
                start = std::chrono::steady_clock::now();
            }
            const auto waited = std::chrono::steady_clock::now() - start;
            std::exit(waited < kLongLimit / 5 ? kOwnStatus : kWaitedStatus);
        },
        testing::ExitedWithCode(kOwnStatus), "");
}

}  // namespace
