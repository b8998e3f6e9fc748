// SPDX-License-Identifier: MIT
// A thousand presses in one process, on one form's plot state: every press
// issues the same stream, bit for bit, and leaves the same state. Under the
// sanitizers this is also the long run in which a stray read would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "plot/PlotScript.h"
#include "support/PressStages.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"

namespace {

constexpr int kPresses = 1000;

// One form, one picture: the recording is emptied before each press.
std::string pressOnce(PlotState& state, RecordingSurface& recording) {
    recording.clear();
    const Outcome outcome = runPlotScript(state, recording);
    EXPECT_FALSE(outcome.has_value()) << describe(*outcome);
    return transcript(recording.calls());
}

TEST(RepeatedPresses, AThousandPressesRecordTheSameStream) {
    PlotState state;
    RecordingSurface recording;
    const std::string first = pressOnce(state, recording);
    const PlotState after = state;
    ASSERT_EQ(static_cast<std::size_t>(std::count(first.begin(), first.end(), '\n')),
              kOperationsPerPress);
    for (int press = 2; press <= kPresses; ++press) {
        const std::string again = pressOnce(state, recording);
        ASSERT_EQ(again.size(), first.size()) << "press " << press;
        ASSERT_TRUE(again == first) << "press " << press << " recorded a different stream";
        ASSERT_EQ(std::bit_cast<std::uint64_t>(state.x), std::bit_cast<std::uint64_t>(after.x));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(state.y), std::bit_cast<std::uint32_t>(after.y));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(state.z), std::bit_cast<std::uint32_t>(after.z));
    }
}

}  // namespace
