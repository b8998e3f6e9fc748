// SPDX-License-Identifier: MIT
// A failed drawing operation stops the press at once, in every stage and for
// every operation, and the next press draws the whole figure again.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "plot/PlotScript.h"
#include "support/FailingSurface.h"
#include "support/PressStages.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"

namespace {

using Rule = FailingSurface::Rule;

// Values no press writes, so a field the press never reached shows it.
constexpr PlotState kUntouched{42.0, 7.0f, -7.0f};

// The count starts at the stage's first operation, and the rule carries no end, so an occurrence
// beyond the stage's own would be sought in later stages. The 8th Line of the tick marks: 3
// operations come before, each iteration has 6 with two Lines, so it ends the 4th iteration, call
// 3 + 3 * 6 + 6 = 27.
Rule inStage(Stage stage, Operation op, std::size_t occurrence) {
    return Rule{occurrence, op, stageSpan(stage).first};
}

// With no operation named, calls of every kind count from the start of the press. One past
// kOperationsPerPress therefore matches nothing in a single press.
Rule overall(std::size_t call) {
    return Rule{call, std::nullopt, 0};
}

// One line per call in the order issued, so index i holds call i + 1. The tests rely on this to
// cut the reference at a call number.
std::vector<std::string> transcriptLines(const std::vector<RecordingSurface::Call>& calls) {
    std::vector<std::string> lines;
    lines.reserve(calls.size());
    for (const auto& call : calls) lines.push_back(transcriptLine(call));
    return lines;
}

// Bit for bit, so -0 and 0 differ.
bool sameState(const PlotState& a, const PlotState& b) {
    // x is a double and is compared over 64 bits, z and y are floats over 32. std::bit_cast
    // demands equal sizes, so changing a field's type to another width stops the build here.
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// One clean press, the figure every test compares with.
const std::vector<std::string>& referenceFigure() {
    // Recorded once, at the first use in the process, and then shared. If that press failed, the
    // expectation inside would be reported only in the test that happened to ask first.
    static const std::vector<std::string> lines = [] {
        PlotState state;
        RecordingSurface recording;
        EXPECT_FALSE(runPlotScript(state, recording).has_value());
        return transcriptLines(recording.calls());
    }();
    return lines;
}

// The rule says where to inject the failure; operation and call say independently where it must
// land, so a miscounted rule fails its case instead of testing another spot.
struct FailureCase {
    const char* name;
    Rule rule;
    Operation operation;      // the operation that fails
    std::size_t call;         // its number in the press, from 1
    std::optional<double> x;  // x at the failure, where it is worth stating
};

// GoogleTest appends this to the test's name, so each case needs a unique name of letters, digits
// or underscores.
std::string caseName(const testing::TestParamInfo<FailureCase>& info) {
    return info.param.name;
}

class FailedOperation : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedOperation, StopsAtOnceAndTheNextPressDrawsTheFigure) {
    const FailureCase& c = GetParam();
    const std::vector<std::string>& reference = referenceFigure();

    PlotState state = kUntouched;
    RecordingSurface recording;
    FailingSurface picture(recording, c.rule);
    std::optional<PlotState> atFailure;
    // Runs in the middle of the press, at the failing call, and copies the state as the script has
    // it then. Comparing the copy with the final state shows whether the script computed on after
    // the failure.
    picture.onFailure([&] {
        atFailure = state;
    });

    const Outcome outcome = runPlotScript(state, picture);

    // Fatal on purpose: the lines below dereference the outcome, which is undefined when it is
    // empty.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, PressFailure{SurfaceFailure{c.operation}});
    EXPECT_EQ(describe(*outcome),
              "The operation " + std::string(operationName(c.operation)) + " failed on Picture1.");
    // failedCall() tells where the rule struck, calls() how many operations were asked for. They
    // are equal only if the script asked for nothing more after the failure.
    ASSERT_EQ(picture.failedCall(), c.call);
    EXPECT_EQ(picture.calls(), c.call) << "operations were issued after the failure";

    const std::vector<std::string> drawn = transcriptLines(recording.calls());
    // The failed call itself must not reach the recording, hence the minus one. For
    // FirstTickLabel, call 5, four lines remain: Scale, two axis Lines and the first PSet. For
    // call 1 the range is empty.
    const std::vector<std::string> before(
        reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(c.call - 1));
    EXPECT_EQ(drawn, before);

    ASSERT_TRUE(atFailure.has_value());
    EXPECT_TRUE(sameState(state, *atFailure)) << "the state changed after the failure";
    if (c.x) {
        // Compared exactly, with the rounding drift of the sweep included: the cubic's 3001st
        // point lies at -2.19e-13 and not at 0. A different way of stepping x would show here even
        // if the picture looked the same.
        EXPECT_EQ(state.x, *c.x);
    }

    // The same picture goes on working; the next press starts from the beginning.
    recording.clear();
    // The state goes in as the failed press left it, so the script must set up all it needs
    // itself. The injected failure does not strike a second time, even for a rule that matches the
    // first call.
    EXPECT_FALSE(runPlotScript(state, picture).has_value());
    EXPECT_EQ(transcriptLines(recording.calls()), reference);
}

// A surface whose containers cannot get memory for an operation throw
// std::bad_alloc: the press stops there just the same, with the operation's
// failure for want of memory, and goes through the next time.
TEST_P(FailedOperation, ForWantOfMemoryStopsThereToo) {
    const FailureCase& c = GetParam();
    PlotState state = kUntouched;
    RecordingSurface recording;
    FailingSurface picture(recording, c.rule);
    // Here the hook does not return: the exception leaves the drawing call in place of a failure
    // status, and runPlotScript has to turn it into an outcome rather than let it reach the test.
    picture.onFailure([] {
        throw std::bad_alloc();
    });

    const Outcome outcome = runPlotScript(state, picture);

    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, PressFailure(SurfaceFailure{c.operation, Status::NoMemory}));
    EXPECT_EQ(describe(*outcome), "The operation " + std::string(operationName(c.operation)) +
                                      " failed on Picture1: it could not get the memory it needs.");
    EXPECT_EQ(picture.calls(), c.call) << "operations were issued after the failure";
    // The exception is thrown before the call is handed on, so the recording holds one operation
    // fewer than the script issued.
    EXPECT_EQ(recording.calls().size(), c.call - 1);

    recording.clear();
    EXPECT_FALSE(runPlotScript(state, picture).has_value());
    EXPECT_EQ(transcriptLines(recording.calls()), referenceFigure());
}

// Call numbers: Scale is 1, the axes 2 and 3, a tick iteration is PSet Print
// Line PSet Print Line, a mark is PSet Circle Print PSet Print.
const FailureCase kFailures[] = {
    {"UserCoordinates", overall(1), Operation::Scale, 1, 42.0},
    {"XAxis", inStage(Stage::Axes, Operation::Line, 1), Operation::Line, 2, 42.0},
    {"YAxis", inStage(Stage::Axes, Operation::Line, 2), Operation::Line, 3, 42.0},
    {"FirstTickPoint", inStage(Stage::TickMarks, Operation::PSet, 1), Operation::PSet, 4, -3.0},
    {"FirstTickLabel", inStage(Stage::TickMarks, Operation::Print, 1), Operation::Print, 5, -3.0},
    {"FirstPrintOfThePress", Rule{1, Operation::Print, 0}, Operation::Print, 5, -3.0},
    {"YTickAtOrigin", inStage(Stage::TickMarks, Operation::Line, 8), Operation::Line, 27, 0.0},
    {"LastTickLabel", inStage(Stage::TickMarks, Operation::Print, 14), Operation::Print, 44, 3.0},
    {"FirstCubicPoint", inStage(Stage::Cubic, Operation::PSet, 1), Operation::PSet, 46, -3.0},
    {"CubicSubnormalPoint", inStage(Stage::Cubic, Operation::PSet, 3001), Operation::PSet, 3046,
     -2.1938700855983484e-13},
    {"LastCubicPoint", inStage(Stage::Cubic, Operation::PSet, stageSpan(Stage::Cubic).length),
     Operation::PSet, stageEnd(Stage::Cubic), 2.9999999999995612},
    {"FirstUpperCirclePoint", inStage(Stage::Circle, Operation::PSet, 1), Operation::PSet, 6047,
     -1.0},
    {"FirstLowerCirclePoint", inStage(Stage::Circle, Operation::PSet, 2), Operation::PSet, 6048,
     -1.0},
    {"LastCirclePoint", inStage(Stage::Circle, Operation::PSet, stageSpan(Stage::Circle).length),
     Operation::PSet, stageEnd(Stage::Circle), 0.9990000000000017},
    {"FirstMarkDot", inStage(Stage::Marks, Operation::PSet, 1), Operation::PSet, 10047, {}},
    {"FirstMarkCircle", inStage(Stage::Marks, Operation::Circle, 1), Operation::Circle, 10048, {}},
    {"FirstMarkXLabel", inStage(Stage::Marks, Operation::Print, 1), Operation::Print, 10049, {}},
    {"SecondMarkCircle", Rule{2, Operation::Circle, 0}, Operation::Circle, 10053, {}},
    {"SecondMarkYLabel", inStage(Stage::Marks, Operation::Print, 4), Operation::Print, 10056, {}},
    {"FirstLeftHatch", inStage(Stage::HatchLeft, Operation::Line, 1), Operation::Line, 10057, {}},
    {"FirstRightHatch", inStage(Stage::HatchRight, Operation::Line, 1), Operation::Line, 10066,
     0.0},
    {"LastOperationOfThePress",
     overall(kOperationsPerPress),
     Operation::Line,
     kOperationsPerPress,
     {}},
};

INSTANTIATE_TEST_SUITE_P(EveryStage, FailedOperation, testing::ValuesIn(kFailures), caseName);

// The stage table the cases count from agrees with a real press.
TEST(PressStages, MatchTheRecordedPress) {
    PlotState state;
    RecordingSurface recording;
    ASSERT_FALSE(runPlotScript(state, recording).has_value());
    const auto& calls = recording.calls();
    // Fatal, since the checks below index into calls by the table's offsets.
    ASSERT_EQ(calls.size(), kOperationsPerPress);
    const StageSpan& last = kStages.back();
    EXPECT_EQ(last.first + last.length, kOperationsPerPress);
    // Each stage must start where the one before it ends. A gap or an overlap would shift every
    // case counted from a later stage.
    for (std::size_t i = 1; i < kStages.size(); ++i) {
        EXPECT_EQ(kStages[i].first, kStages[i - 1].first + kStages[i - 1].length)
            << kStages[i].name;
    }
    // The offset counts from 0 within the stage, while the call numbers in the cases count from 1.
    const auto lineAt = [&](Stage s, std::size_t offset) {
        return transcriptLine(calls[stageSpan(s).first + offset]);
    };
    EXPECT_EQ(lineAt(Stage::Coordinates, 0), "Scale -3 3 3 -3");
    EXPECT_EQ(lineAt(Stage::Axes, 0), "Line -3 0 3 0");
    EXPECT_EQ(lineAt(Stage::TickMarks, 0), "PSet -3 0");
    EXPECT_EQ(lineAt(Stage::Cubic, 0), "PSet -3 27");
    // Offset 6000 is the 6001st and last point. The swept x is 2.9999999999995612, which becomes 3
    // once narrowed to the float that PSet takes.
    EXPECT_EQ(lineAt(Stage::Cubic, 6000), "PSet 3 -27");
    EXPECT_EQ(lineAt(Stage::Circle, 0), "PSet -1 0");
    // The lower half's y is a negative zero, and the transcript keeps its sign, so the two halves
    // stay distinguishable even where they meet.
    EXPECT_EQ(lineAt(Stage::Circle, 1), "PSet -1 -0");
    EXPECT_EQ(operationOf(calls[stageSpan(Stage::Marks).first + 1]), Operation::Circle);
    EXPECT_EQ(lineAt(Stage::HatchRight, 0), "Line 0 -0 0 -1");
    // Runs from the left hatch through the right one to the end of the press, so an operation
    // other than Line in either is caught.
    for (std::size_t i = stageSpan(Stage::HatchLeft).first; i < kOperationsPerPress; ++i) {
        EXPECT_EQ(operationOf(calls[i]), Operation::Line) << "call " << i + 1;
    }
}

// The failing surface hands on the inner surface's own status.
TEST(FailingSurface, PassesOnAFailureOfTheInnerSurface) {
    RecordingSurface recording;
    // The second Line is the y axis, call 3. The outer rule lies past the end of the press, so the
    // only failure comes from within.
    FailingSurface inner(recording, Rule{2, Operation::Line, 0});
    FailingSurface outer(inner, overall(kOperationsPerPress + 1));
    PlotState state;
    const Outcome outcome = runPlotScript(state, outer);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, PressFailure{SurfaceFailure{Operation::Line}});
    // Empty because the outer surface injected nothing itself. It still counts the call it handed
    // on, which makes three, while only Scale and the first Line reached the recording.
    EXPECT_EQ(outer.failedCall(), std::nullopt);
    EXPECT_EQ(outer.calls(), 3u);
    EXPECT_EQ(recording.calls().size(), 2u);
}

TEST(FailingSurface, ARuleThatNeverMatchesLetsThePressThrough) {
    RecordingSurface recording;
    FailingSurface picture(recording, Rule{3, Operation::Circle, 0});  // a press has two
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, picture).has_value());
    EXPECT_EQ(picture.failedCall(), std::nullopt);
    EXPECT_EQ(picture.calls(), kOperationsPerPress);
    EXPECT_EQ(transcriptLines(recording.calls()), referenceFigure());
}

}  // namespace
