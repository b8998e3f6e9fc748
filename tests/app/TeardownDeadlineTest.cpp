// SPDX-License-Identifier: MIT
// The limit on the program's teardown, and the time it gives what the
// teardown hands over, each case in a child process of its own.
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

// Far longer than a teardown that outlasts the short limit takes.
constexpr milliseconds kLongHandOver{20000};

struct TeardownCase {
    const char* name;
    bool armed;
    // What it hands over (a clipboard to its manager), beyond the limit.
    milliseconds handOver;
    // How long the teardown takes before the deadline is destroyed.
    milliseconds teardown;
    int expectedStatus;
};

const TeardownCase kCases[] = {
    {"StuckAfterArmingEndsWithTheStatusGiven", true, milliseconds{0}, kStuck, kArmedStatus},
    {"DestroyedInTimeLetsTheProcessGoOn", true, milliseconds{0}, milliseconds{0}, kOwnStatus},
    {"NeverArmedNeverEndsTheProcess", false, milliseconds{0}, kShortLimit * 4, kOwnStatus},
    {"AHandOverHasItsTimeBeyondTheLimit", true, kLongHandOver, kShortLimit * 4, kOwnStatus},
    {"StuckPastAHandOverEndsWithTheStatusGiven", true, kShortLimit, kStuck, kArmedStatus},
};

class Teardown : public testing::TestWithParam<TeardownCase> {};

TEST_P(Teardown, EndsTheProcessOnlyWhenArmedAndLate) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TeardownCase& c = GetParam();
    EXPECT_EXIT(
        {
            {
                TeardownDeadline deadline(kShortLimit);
                if (c.armed) deadline.arm(kArmedStatus, c.handOver);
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
