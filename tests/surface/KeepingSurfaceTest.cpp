// SPDX-License-Identifier: MIT
// What the keeping surface keeps: everything it hands on and its target took,
// each press's worth once however often it repeats, and the part of a stopped
// press that the next call depends on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/PlotScript.h"
#include "support/FailingSurface.h"
#include "support/PressStages.h"
#include "recording/KeepingSurface.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"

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

// Its room touched, it keeps what it kept, where it kept it, and goes on
// keeping as before: a repeat of the press is still left out.
TEST_F(Keeping, TouchingItsRoomKeepsAndMovesNothing) {
    keeping_.touchRoom();
    EXPECT_TRUE(keeping_.kept().empty());
    press();
    keeping_.reserve(2 * kOperationsPerPress);
    const RecordingSurface::Call* room = keeping_.kept().data();
    const std::size_t capacity = keeping_.capacity();

    keeping_.touchRoom();
    EXPECT_EQ(kept(), onePress());
    EXPECT_EQ(keeping_.kept().data(), room) << "what was kept was moved";
    EXPECT_EQ(keeping_.capacity(), capacity);
    press();
    EXPECT_EQ(kept(), onePress()) << "a repeat was kept after the touch";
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

// Each operation three times over, told apart by `n`.
struct OperationCase {
    const char* name;
    Status (*call)(Surface& s, int n);
    const char* keptOfFirstAndThird;
};

const OperationCase kOperations[] = {
    {"Scale",
     [](Surface& s, int n) {
         return s.Scale(0, 0, static_cast<std::int16_t>(n), 9);
     },
     "Scale 0 0 1 9\nScale 0 0 3 9\n"},
    {"Line",
     [](Surface& s, int n) {
         return s.Line(0, 0, static_cast<float>(n), 0);
     },
     "Line 0 0 1 0\nLine 0 0 3 0\n"},
    {"PSet",
     [](Surface& s, int n) {
         return s.PSet(static_cast<float>(n), 0);
     },
     "PSet 1 0\nPSet 3 0\n"},
    {"Circle",
     [](Surface& s, int n) {
         return s.Circle(0, 0, static_cast<float>(n));
     },
     "Circle 0 0 1\nCircle 0 0 3\n"},
    {"Print",
     [](Surface& s, int n) {
         const PrintItem items[] = {static_cast<double>(n)};
         return s.Print(items);
     },
     "Print d:1\nPrint d:3\n"},
};

class Refused : public testing::TestWithParam<OperationCase> {};

TEST_P(Refused, IsNotKept) {
    RecordingSurface inner;
    FailingSurface target(inner, FailingSurface::Rule{2, std::nullopt, 0});
    KeepingSurface keeping(target);
    ASSERT_EQ(GetParam().call(keeping, 1), Status::Ok);
    EXPECT_EQ(GetParam().call(keeping, 2), Status::Failed);
    ASSERT_EQ(GetParam().call(keeping, 3), Status::Ok);
    EXPECT_EQ(transcript(keeping.kept()), GetParam().keptOfFirstAndThird);
}

INSTANTIATE_TEST_SUITE_P(Operations, Refused, testing::ValuesIn(kOperations), [](const auto& row) {
    return std::string(row.param.name);
});

// A circle sets the position as a point does: a text after it reads nothing
// from before the figure, so the figure repeats and is kept once.
TEST(KeepingSurface, KeepsAFigureWhoseTextFollowsACircleOnce) {
    RecordingSurface target;
    KeepingSurface keeping(target);
    const PrintItem items[] = {std::string_view("a")};
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(keeping.Scale(-3, 3, 3, -3), Status::Ok);
        ASSERT_EQ(keeping.Circle(1, 1, 0.5f), Status::Ok);
        ASSERT_EQ(keeping.Print(items), Status::Ok);
    }
    EXPECT_EQ(transcript(keeping.kept()), "Scale -3 3 3 -3\nCircle 1 1 0.5\nPrint \"a\"\n");
}

// A call the new surface refuses is one call lost, not the rest with it.
TEST(KeepingSurface, DrawsOnPastACallTheNewSurfaceRefuses) {
    RecordingSurface first;
    KeepingSurface keeping(first);
    for (const float x : {1.0f, 2.0f, 3.0f}) ASSERT_EQ(keeping.PSet(x, x), Status::Ok);
    RecordingSurface inner;
    FailingSurface refusing(inner, FailingSurface::Rule{2, std::nullopt, 0});
    keeping.drawKeptOn(refusing);
    EXPECT_EQ(refusing.failedCall(), 2U);
    EXPECT_EQ(transcript(inner.calls()), "PSet 1 1\nPSet 3 3\n");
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
