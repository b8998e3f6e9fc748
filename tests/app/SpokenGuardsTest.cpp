// SPDX-License-Identifier: MIT
// The guards' lines in the user's language: each made where the guard is
// armed, and written where nothing may be made, in a child process of its own.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/GuardChild.h"

#include "startup/DisplayLoss.h"
#include "startup/OutOfMemory.h"
#include "startup/StartupLimit.h"
#include "startup/Translations.h"

// Named: its helpers share a unity build with DisplayLossTest's.
namespace spoken_guards {
namespace {

using guard_child::Arguments;

// Where the limit cannot be set, the child ends as the test expects of it.
void shortenAddressSpace() {
    guard_child::shortenAddressSpace(EXIT_SUCCESS);
}

// std::exit does not destroy local objects, so the guard is still armed while the process ends.
// Returning instead would destroy it first.
[[noreturn]] void lostTheDisplay() {
    Arguments arguments;
    const DisplayLoss loss(arguments.count(), arguments.values());
    std::exit(EXIT_FAILURE);
}

// Memory runs short only after the guard is armed, so the line must come from what was prepared by
// then. It also names the lack of memory, which the plain case does not.
[[noreturn]] void lostTheDisplayShortOfMemory() {
    Arguments arguments;
    const DisplayLoss loss(arguments.count(), arguments.values());
    shortenAddressSpace();
    std::exit(EXIT_FAILURE);
}

// The limit is 1 second, the figure the expected lines quote. pause() returns after a handled
// signal, so the loop keeps the child waiting until the limit ends it.
[[noreturn]] void waitedOutTheLimit() {
    Arguments arguments;
    const StartupLimit limit(arguments.count(), arguments.values(), 1);
    for (;;) ::pause();
}

// The translations are loaded while memory can still be had; in the other order loading them could
// itself fail.
[[noreturn]] void ranOutOfMemoryToGoOn() {
    OutOfMemory::speakIn(Translations());
    shortenAddressSpace();
    OutOfMemory::end("cannot go on");
}

[[noreturn]] void ranOutOfMemoryForAThread() {
    OutOfMemory::speakIn(Translations());
    OutOfMemory::end("cannot start: a thread could not be started");
}

// With speakIn never called the line stays English, even where the user's language is Russian.
[[noreturn]] void ranOutOfMemoryUnspoken() {
    OutOfMemory::end("cannot go on");
}

// The line is used as a regular expression, so a special character in a new row needs escaping.
struct Case {
    const char* name;
    const char* language;  // LANGUAGE, and LANG its locale
    std::function<void()> guard;
    const char* line;
};

// googletest finds this by argument lookup; without it a failing row would be printed as the bytes
// of the struct.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

class SpokenGuard : public testing::TestWithParam<Case> {
  protected:
    // In this style the child runs the test program afresh instead of going on from a forked copy.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(SpokenGuard, WritesItsLineInTheUsersLanguage) {
    const Case& row = GetParam();
    // The block runs in the child, so its changes to the environment never reach other tests.
    // LC_ALL and LC_MESSAGES would override LANG and are removed first. The ^ and the closing
    // newline with $ demand that the line is all the child wrote to standard error.
    EXPECT_EXIT(
        {
            const std::string language = row.language;
            const std::string locale = language == "ru" ? "ru_RU.UTF-8" : "C.UTF-8";
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_MESSAGES");
            ::setenv("LANGUAGE", row.language, 1);
            ::setenv("LANG", locale.c_str(), 1);
            row.guard();
        },
        testing::ExitedWithCode(EXIT_FAILURE), std::string("^") + row.line + "\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Guards, SpokenGuard,
    testing::Values(
        Case{"display_lost", "ru", lostTheDisplay,
             "plotform: не удаётся продолжить работу: прервалось соединение с X-сервером по "
             "адресу :5"},
        Case{"display_lost_short_of_memory", "ru", lostTheDisplayShortOfMemory,
             "plotform: не удаётся продолжить работу: не хватает памяти; прервалось соединение с "
             "X-сервером по адресу :5"},
        Case{"limit", "ru", waitedOutTheLimit,
             "plotform: не удаётся открыть дисплей: X-сервер по адресу :5 не ответил за 1 с"},
        Case{"limit_in_english", "en", waitedOutTheLimit,
             "plotform: cannot open a display: no answer from the X server at :5 in 1 s"},
        Case{"out_of_memory", "ru", ranOutOfMemoryToGoOn,
             "plotform: не удаётся продолжить работу: не хватает памяти"},
        Case{"out_of_memory_for_a_thread", "ru", ranOutOfMemoryForAThread,
             "plotform: не удаётся запустить программу: не удалось запустить поток: не хватает "
             "памяти"},
        Case{"out_of_memory_unspoken", "ru", ranOutOfMemoryUnspoken,
             "plotform: cannot go on: out of memory"}),
    [](const testing::TestParamInfo<Case>& row) {
        return std::string(row.param.name);
    });

}  // namespace
}  // namespace spoken_guards
