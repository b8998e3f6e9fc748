// SPDX-License-Identifier: MIT
// What the keeping surface keeps: everything it hands on and its target took,
// each press's worth once however often it repeats, and the part of a stopped
// press that the next call depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/PlotScript.h"
#include "support/FailingSurface.h"
#include "support/PressStages.h"
#include "surface/KeepingSurface.h"
#include "surface/RecordingSurface.h"
#include "surface/Transcript.h"

namespace {

std::string onePress() {
    RecordingSurface recording;
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, recording).has_value());
    return transcript(recording.calls());
}

class Keeping : public testing::Test {
  protected:
    void press(int times = 1) {
        for (int i = 0; i < times; ++i) {
            EXPECT_FALSE(runPlotScript(state_, keeping_).has_value());
        }
    }
    // A press stopped by a failure after `operations` operations went through.
    void stoppedPress(std::size_t operations) {
        FailingSurface failing(keeping_, FailingSurface::Rule{operations + 1, std::nullopt, 0});
        EXPECT_TRUE(runPlotScript(state_, failing).has_value());
    }
    [[nodiscard]] std::string kept() const { return transcript(keeping_.kept()); }

    PlotState state_;
    RecordingSurface target_;
    KeepingSurface keeping_{target_};
};

TEST_F(Keeping, HandsEveryOperationOnToItsTarget) {
    press(2);
    EXPECT_EQ(transcript(target_.calls()), onePress() + onePress());
}

TEST_F(Keeping, KeepsOnePressOfAThousand) {
    for (int i = 0; i < 1000; ++i) {
        press();
        target_.clear();
    }
    EXPECT_EQ(keeping_.kept().size(), kOperationsPerPress);
    EXPECT_EQ(kept(), onePress());
}

// Stopped presses draw a part of the figure; the whole one already holds it.
TEST_F(Keeping, KeepsNothingOfAStoppedPressBeforeOrAfterAWholeOne) {
    for (const std::size_t stop : {std::size_t{1}, std::size_t{200}, kOperationsPerPress - 1}) {
        stoppedPress(stop);
        press();
        stoppedPress(stop);
    }
    press();
    EXPECT_EQ(kept(), onePress());
}

TEST_F(Keeping, KeepsWhatCameBeforeTheFirstPress) {
    ASSERT_EQ(keeping_.PSet(360, 10), Status::Ok);
    press(3);
    EXPECT_EQ(kept(), "PSet 360 10\n" + onePress());
}

// The text after a part of the figure lands where that part left the
// position; drawn again without the part, it would land elsewhere.
TEST_F(Keeping, KeepsAPartThatANewCallDependsOn) {
    press();
    ASSERT_EQ(keeping_.Scale(-3, 3, 3, -3), Status::Ok);
    ASSERT_EQ(keeping_.Line(-3, 0, 3, 0), Status::Ok);
    const PrintItem items[] = {std::string_view("new")};
    ASSERT_EQ(keeping_.Print(items), Status::Ok);
    EXPECT_EQ(kept(), onePress() + "Scale -3 3 3 -3\nLine -3 0 3 0\nPrint \"new\"\n");
}

TEST_F(Keeping, KeepsAnotherFigureAfterTheFirst) {
    press();
    ASSERT_EQ(keeping_.Scale(-6, 6, 6, -6), Status::Ok);
    ASSERT_EQ(keeping_.PSet(1, 1), Status::Ok);
    press(2);
    EXPECT_EQ(kept(), onePress() + "Scale -6 6 6 -6\nPSet 1 1\n" + onePress());
}

// A Print before any point reads the position from before its Scale, so the
// run cannot stand for a repeat: both are kept.
TEST_F(Keeping, KeepsRepeatsThatReadAnEarlierPosition) {
    const PrintItem items[] = {std::string_view("a")};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(keeping_.Scale(-3, 3, 3, -3), Status::Ok);
        ASSERT_EQ(keeping_.Print(items), Status::Ok);
    }
    EXPECT_EQ(kept(), "Scale -3 3 3 -3\nPrint \"a\"\nScale -3 3 3 -3\nPrint \"a\"\n");
}

// Bit for bit: -0 is another argument than 0.
TEST_F(Keeping, TellsNegativeZeroFromZero) {
    ASSERT_EQ(keeping_.Scale(-3, 3, 3, -3), Status::Ok);
    ASSERT_EQ(keeping_.PSet(0.0f, 0.0f), Status::Ok);
    ASSERT_EQ(keeping_.Scale(-3, 3, 3, -3), Status::Ok);
    ASSERT_EQ(keeping_.PSet(0.0f, -0.0f), Status::Ok);
    EXPECT_EQ(kept(), "Scale -3 3 3 -3\nPSet 0 0\nScale -3 3 3 -3\nPSet 0 -0\n");
}

TEST(KeepingSurface, KeepsNothingTheTargetRefused) {
    RecordingSurface inner;
    FailingSurface target(inner, FailingSurface::Rule{2, std::nullopt, 0});
    KeepingSurface keeping(target);
    ASSERT_EQ(keeping.PSet(1, 1), Status::Ok);
    EXPECT_EQ(keeping.PSet(2, 2), Status::Failed);
    ASSERT_EQ(keeping.PSet(3, 3), Status::Ok);
    EXPECT_EQ(transcript(keeping.kept()), "PSet 1 1\nPSet 3 3\n");
}

TEST(KeepingSurface, DrawsWhatItKeptOnAnotherSurface) {
    RecordingSurface first;
    KeepingSurface keeping(first);
    PlotState state;
    ASSERT_FALSE(runPlotScript(state, keeping).has_value());
    RecordingSurface second;
    keeping.drawKeptOn(second);
    EXPECT_EQ(transcript(second.calls()), onePress());
    keeping.retarget(second);
    ASSERT_EQ(keeping.PSet(5, 5), Status::Ok);
    EXPECT_EQ(first.calls().size(), kOperationsPerPress);
    EXPECT_EQ(second.calls().size(), kOperationsPerPress + 1);
}

}  // namespace
