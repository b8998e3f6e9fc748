// SPDX-License-Identifier: MIT
// The operations one press hands its surface, checked value by value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "support/PressFixture.h"
#include "support/PressStages.h"
#include "recording/Transcript.h"

namespace {

using R = RecordingSurface;

// Where each stage's operations start in the stream of one press.
constexpr std::size_t kTicksBegin = stageSpan(Stage::TickMarks).first;
constexpr std::size_t kCubicBegin = stageSpan(Stage::Cubic).first;
constexpr std::size_t kCircleBegin = stageSpan(Stage::Circle).first;
constexpr std::size_t kMarksBegin = stageSpan(Stage::Marks).first;
constexpr std::size_t kLeftHatchBegin = stageSpan(Stage::HatchLeft).first;

// The tests share one recorded press and only read it, so their order or selection does not
// matter. Those that need another state or a second press build their own surface.
class PressStream : public ::testing::Test {
  protected:
    static const RecordedPress& press() {
        // Built on the first call and kept for the process, so the 10,074 operations are recorded
        // once for these tests.
        static const RecordedPress recorded;
        return recorded;
    }
    // Throws when the index is past the end or the call there is of another kind, so a misplaced
    // operation ends the test instead of being read as something else.
    template <class T>
    static const T& callAt(std::size_t i) {
        return std::get<T>(press().calls().at(i));
    }
};

// A file that cannot be opened yields an empty string, not an error; the golden test checks for
// that before it compares.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PressStream, CompletesWithoutFailure) {
    EXPECT_FALSE(press().outcome.has_value());
    EXPECT_EQ(press().calls().size(), kOperationsPerPress);
}

TEST_F(PressStream, TalliesByOperation) {
    std::array<std::size_t, kOperationCount> tally{};
    for (const auto& call : press().calls()) {
        ++tally[static_cast<std::size_t>(operationOf(call))];
    }
    // The sums follow the stages: Line is 2 axes, 14 ticks and 18 hatch strokes; PSet is 14 tick
    // points, 6001 cubic and 4000 circle points, and 2 for each of the two marks. In total 1 + 34
    // + 10019 + 2 + 18 = 10074, the whole press.
    EXPECT_EQ(tally[static_cast<std::size_t>(Operation::Scale)], 1U);
    EXPECT_EQ(tally[static_cast<std::size_t>(Operation::Line)], 2U + 14U + 18U);
    EXPECT_EQ(tally[static_cast<std::size_t>(Operation::PSet)], 14U + 10001U + 4U);
    EXPECT_EQ(tally[static_cast<std::size_t>(Operation::Circle)], 2U);
    EXPECT_EQ(tally[static_cast<std::size_t>(Operation::Print)], 14U + 4U);
}

TEST_F(PressStream, EachStageIssuesOnlyItsOwnOperations) {
    struct Stage {
        const char* name;
        std::size_t begin, end;
        std::vector<Operation> pattern;  // repeats over the stage
    };
    const std::vector<Stage> stages = {
        {"scale", 0, 1, {Operation::Scale}},
        {"axes", 1, kTicksBegin, {Operation::Line}},
        {"ticks",
         kTicksBegin,
         kCubicBegin,
         {Operation::PSet, Operation::Print, Operation::Line, Operation::PSet, Operation::Print,
          Operation::Line}},
        {"cubic", kCubicBegin, kCircleBegin, {Operation::PSet}},
        {"circle", kCircleBegin, kMarksBegin, {Operation::PSet}},
        {"marks",
         kMarksBegin,
         kLeftHatchBegin,
         {Operation::PSet, Operation::Circle, Operation::Print, Operation::PSet, Operation::Print}},
        {"hatching", kLeftHatchBegin, kOperationsPerPress, {Operation::Line}},
    };
    for (const Stage& stage : stages) {
        for (std::size_t i = stage.begin; i < stage.end; ++i) {
            // The pattern wraps by position within the stage: operation 10 is 7 past the ticks'
            // start at 3, and 7 % 6 = 1 asks for Print. ASSERT stops at the first mismatch, as one
            // missing operation would shift those after it.
            ASSERT_EQ(operationOf(press().calls()[i]),
                      stage.pattern[(i - stage.begin) % stage.pattern.size()])
                << stage.name << " at operation " << i;
        }
    }
}

TEST_F(PressStream, MatchesGoldenTranscript) {
    const std::string golden = readFile(PLOTFORM_GOLDEN_DIR "/press.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(transcript(press().calls()), golden);
}

TEST_F(PressStream, ScaleAndAxesComeFirst) {
    const auto& scale = callAt<R::ScaleCall>(0);
    EXPECT_EQ((std::array<int, 4>{scale.x1, scale.y1, scale.x2, scale.y2}),
              (std::array<int, 4>{-3, 3, 3, -3}));
    EXPECT_EQ(transcriptLine(press().calls()[1]), "Line -3 0 3 0");
    EXPECT_EQ(transcriptLine(press().calls()[2]), "Line 0 -3 0 3");
}

TEST_F(PressStream, TickMarksAtEveryWholeNumber) {
    constexpr std::uint32_t kMinusTenth = 0xBDCCCCCD;  // -0.1 narrowed from 64 bits
    constexpr std::uint32_t kPlusTenth = 0x3DCCCCCD;
    for (int i = 0; i < 7; ++i) {
        // Six operations per whole number, three for the x axis and then three for the y axis: i =
        // 6 covers 39 to 44, ending right before the cubic at 45.
        const std::size_t at = kTicksBegin + 6 * static_cast<std::size_t>(i);
        const double v = -3.0 + i;
        SCOPED_TRACE(v);
        const auto& onX = callAt<R::PSetCall>(at);
        EXPECT_EQ(onX.x, static_cast<float>(v));
        EXPECT_EQ(onX.y, 0.0f);
        const auto& labelX = callAt<R::PrintCall>(at + 1);
        ASSERT_EQ(labelX.items.size(), 1U);
        EXPECT_EQ(std::get<double>(labelX.items[0]), v);
        const auto& tickX = callAt<R::LineCall>(at + 2);
        EXPECT_EQ(tickX.x1, static_cast<float>(v));
        EXPECT_EQ(bitsOf(tickX.y1), kMinusTenth);
        EXPECT_EQ(tickX.x2, static_cast<float>(v));
        EXPECT_EQ(bitsOf(tickX.y2), kPlusTenth);
        const auto& onY = callAt<R::PSetCall>(at + 3);
        EXPECT_EQ(onY.x, 0.0f);
        EXPECT_EQ(onY.y, static_cast<float>(v));
        EXPECT_EQ(std::get<double>(callAt<R::PrintCall>(at + 4).items.at(0)), v);
        const auto& tickY = callAt<R::LineCall>(at + 5);
        EXPECT_EQ(bitsOf(tickY.x1), kMinusTenth);
        EXPECT_EQ(bitsOf(tickY.x2), kPlusTenth);
        EXPECT_EQ(tickY.y1, static_cast<float>(v));
        EXPECT_EQ(tickY.y2, static_cast<float>(v));
    }
}

TEST_F(PressStream, CubicRunsFromMinusThreeToJustBelowThree) {
    const auto& first = callAt<R::PSetCall>(kCubicBegin);
    EXPECT_EQ(first.x, -3.0f);
    EXPECT_EQ(first.y, 27.0f);
    const auto& last = callAt<R::PSetCall>(kCircleBegin - 1);
    EXPECT_EQ(last.x, 3.0f);  // 2.9999999999995612 narrowed
    // The cube of 2.9999999999995612 misses 27 by about 1.2e-11, far less than the float spacing
    // there, so it narrows to exactly -27.
    EXPECT_EQ(last.y, -27.0f);
}

TEST_F(PressStream, CubicPointNearestZeroIsSubnormalNotFlushed) {
    // 3,000 exact steps of 0.001 from -3 would land on 0; accumulated rounding leaves about
    // -2.2e-13. Its cube, near 1.06e-38, is below the smallest normal float, about 1.18e-38, so
    // arithmetic that flushes subnormals would give 0 and fail here.
    const auto& nearest = callAt<R::PSetCall>(kCubicBegin + 3000);  // iteration 3,001
    EXPECT_EQ(nearest.x, static_cast<float>(-2.1938700855983484e-13));
    EXPECT_EQ(std::fpclassify(nearest.y), FP_SUBNORMAL);
    EXPECT_EQ(nearest.y, 1.0559241e-38f);
}

TEST_F(PressStream, CubicPointsInsideTheAreaAreIterations1559To4443) {
    std::size_t firstInside = 0;
    std::size_t lastInside = 0;
    std::size_t inside = 0;
    for (std::size_t i = kCubicBegin; i < kCircleBegin; ++i) {
        const float y = callAt<R::PSetCall>(i).y;
        if (y >= -3.0f && y <= 3.0f) {
            const std::size_t iteration = i - kCubicBegin + 1;
            firstInside = firstInside == 0 ? iteration : firstInside;
            lastInside = iteration;
            ++inside;
        }
    }
    EXPECT_EQ(firstInside, 1559U);
    EXPECT_EQ(lastInside, 4443U);
    // 4443 - 1559 + 1 = 2885, so the points inside form one run without gaps. The limit is the
    // cube root of 3, about 1.4422: x = -1.443 gives 3.0047, outside, and x = -1.442 gives 2.9984,
    // inside.
    EXPECT_EQ(inside, 2885U);
    EXPECT_EQ(callAt<R::PSetCall>(kCubicBegin + 1557).y, 3.0046854f);
    EXPECT_EQ(callAt<R::PSetCall>(kCubicBegin + 1558).x, -1.442f);
    EXPECT_EQ(callAt<R::PSetCall>(kCubicBegin + 1558).y, 2.998443f);
}

TEST_F(PressStream, CirclePointsComeInUpperLowerPairs) {
    int topCount = 0;
    for (std::size_t i = kCircleBegin; i < kMarksBegin; i += 2) {
        const auto& upper = callAt<R::PSetCall>(i);
        const auto& lower = callAt<R::PSetCall>(i + 1);
        ASSERT_EQ(upper.x, lower.x);
        ASSERT_FALSE(std::signbit(upper.y));
        // Compared as bits because 0.0f == -0.0f: at the left end the upper point must be +0 and
        // the lower one -0, which a value comparison would not tell apart.
        ASSERT_EQ(bitsOf(lower.y), bitsOf(-upper.y));
        topCount += upper.y == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(topCount, 1);  // iteration 1,001 only
    EXPECT_EQ(callAt<R::PSetCall>(kCircleBegin + 2000).y, 1.0f);
    EXPECT_EQ(callAt<R::PSetCall>(kCircleBegin + 2000).x, static_cast<float>(8.81239525796218e-16));
}

TEST_F(PressStream, CircleDrawsItsLeftEndButNotItsRightEnd) {
    const auto& leftUpper = callAt<R::PSetCall>(kCircleBegin);
    const auto& leftLower = callAt<R::PSetCall>(kCircleBegin + 1);
    EXPECT_EQ(leftUpper.x, -1.0f);
    EXPECT_EQ(bitsOf(leftUpper.y), bitsOf(0.0f));
    EXPECT_EQ(bitsOf(leftLower.y), bitsOf(-0.0f));
    // 4000 points are 2000 pairs; the last has x = 0.999, where sqrt(1 - 0.998001) is about
    // 0.0447, and no pair follows for x = 1.
    const auto& rightUpper = callAt<R::PSetCall>(kMarksBegin - 2);
    EXPECT_EQ(rightUpper.x, 0.999f);
    EXPECT_EQ(rightUpper.y, 0.044710178f);
    EXPECT_EQ(callAt<R::PSetCall>(kMarksBegin - 1).y, -0.044710178f);
}

TEST_F(PressStream, TwoIntersectionMarksWithTheirExactValues) {
    // Plotted coordinates are floats kept as bits, but printedX is a double that was never
    // narrowed: -0.8259999999999998 is printed where -0.826f is plotted. labelY lies 0.3 below y:
    // 0.564 - 0.3 = 0.264, and -0.564 - 0.3 = -0.864.
    struct Mark {
        std::uint32_t x, y, labelY;
        double printedX;
        std::uint32_t printedY;
    };
    const std::array<Mark, 2> marks = {{
        {bitsOf(-0.8259999752044678f), 0x3F10624E, bitsOf(0.2639999985694885f), -0.8259999999999998,
         0x3F10624E},
        {bitsOf(0.8259999752044678f), 0xBF10624E, bitsOf(-0.8640000224113464f), 0.8260000000000015,
         0xBF10624E},
    }};
    for (std::size_t m = 0; m < marks.size(); ++m) {
        SCOPED_TRACE(m);
        const std::size_t at = kMarksBegin + 5 * m;
        const auto& dot = callAt<R::PSetCall>(at);
        EXPECT_EQ(bitsOf(dot.x), marks[m].x);
        EXPECT_EQ(bitsOf(dot.y), marks[m].y);
        const auto& ring = callAt<R::CircleCall>(at + 1);
        EXPECT_EQ(bitsOf(ring.x), marks[m].x);
        EXPECT_EQ(bitsOf(ring.y), marks[m].y);
        EXPECT_EQ(ring.radius, 0.05000000074505806f);
        const auto& xLine = callAt<R::PrintCall>(at + 2);
        ASSERT_EQ(xLine.items.size(), 2U);
        EXPECT_EQ(std::get<std::string>(xLine.items[0]), "x =");
        EXPECT_EQ(bitsOf(std::get<double>(xLine.items[1])), bitsOf(marks[m].printedX));
        const auto& second = callAt<R::PSetCall>(at + 3);
        EXPECT_EQ(bitsOf(second.x), marks[m].x);
        EXPECT_EQ(bitsOf(second.y), marks[m].labelY);
        const auto& yLine = callAt<R::PrintCall>(at + 4);
        ASSERT_EQ(yLine.items.size(), 2U);
        EXPECT_EQ(std::get<std::string>(yLine.items[0]), "y =");
        EXPECT_EQ(bitsOf(std::get<float>(yLine.items[1])), marks[m].printedY);
    }
}

TEST_F(PressStream, HatchingSegmentsRunFromUpperToLowerEnd) {
    // Left of zero a stroke runs from the circle's upper arc down to the cubic: at -0.8, from
    // sqrt(1 - 0.64) = 0.6 to 0.512. From x = 0 on it runs from the cubic down to the lower arc:
    // at 0.8, from -0.512 to -0.6.
    struct Segment {
        float x, from, to;
    };
    // The ninth stroke sits at -1.3877788e-16, the rounding left after stepping from -0.8, while
    // the tenth, first of the right half, is at exactly 0. The ninth's cube is too small even for
    // a subnormal float and narrows to 0.
    const std::array<Segment, 18> segments = {{
        {-0.8f, 0.6f, 0.512f},
        {-0.7f, 0.71414286f, 0.343f},
        {-0.6f, 0.8f, 0.216f},
        {-0.5f, 0.8660254f, 0.125f},
        {-0.4f, 0.9165151f, 0.064f},
        {-0.3f, 0.9539392f, 0.027f},
        {-0.2f, 0.9797959f, 0.008f},
        {-0.1f, 0.9949874f, 0.001f},
        {-1.3877788e-16f, 1.0f, 0.0f},
        {0.0f, -0.0f, -1.0f},
        {0.1f, -0.001f, -0.9949874f},
        {0.2f, -0.008f, -0.9797959f},
        {0.3f, -0.027f, -0.9539392f},
        {0.4f, -0.064f, -0.9165151f},
        {0.5f, -0.125f, -0.8660254f},
        {0.6f, -0.216f, -0.8f},
        {0.7f, -0.343f, -0.71414286f},
        {0.8f, -0.512f, -0.6f},
    }};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& line = callAt<R::LineCall>(kLeftHatchBegin + i);
        // Bits, not values: the right half starts at a negative zero.
        EXPECT_EQ(bitsOf(line.x1), bitsOf(segments[i].x));
        EXPECT_EQ(bitsOf(line.x2), bitsOf(segments[i].x));
        EXPECT_EQ(bitsOf(line.y1), bitsOf(segments[i].from));
        EXPECT_EQ(bitsOf(line.y2), bitsOf(segments[i].to));
    }
}

TEST_F(PressStream, LeavesThePlotStateOfTheLastHatchingIteration) {
    // The values fit a last pass at x = 0.9999999999999999, ten steps of 0.1 from 0: the cube
    // narrows to -1, the lower arc is about -1.5e-8, and x has then stepped once more. The last
    // stroke is at 0.8, so the final passes change the state without drawing.
    EXPECT_EQ(bitsOf(press().state.x), bitsOf(1.0999999999999999));
    EXPECT_EQ(press().state.y, -1.0f);
    EXPECT_LT(press().state.z, 0.0f);
    EXPECT_GT(press().state.z, -2e-8f);
}

TEST_F(PressStream, DoesNotDependOnWhatTheStateHeldBefore) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // NaN and infinity tend to carry through arithmetic, so a field read before the script sets it
    // would show in the transcript or as a failure.
    PlotState poisoned{kNaN, std::numeric_limits<float>::infinity(), static_cast<float>(kNaN)};
    RecordingSurface again;
    ASSERT_FALSE(runPlotScript(poisoned, again).has_value());
    EXPECT_EQ(transcript(again.calls()), transcript(press().calls()));
}

TEST_F(PressStream, SecondPressOnTheSameStateRepeatsTheFigure) {
    PlotState state;
    RecordingSurface twice;
    ASSERT_FALSE(runPlotScript(state, twice).has_value());
    ASSERT_FALSE(runPlotScript(state, twice).has_value());
    // Must stop on a wrong size, since the iterator arithmetic below needs at least one press's
    // worth of calls.
    ASSERT_EQ(twice.calls().size(), 2 * kOperationsPerPress);
    const std::vector<R::Call> second(twice.calls().begin() + kOperationsPerPress,
                                      twice.calls().end());
    EXPECT_EQ(transcript(second), transcript(press().calls()));
}

}  // namespace
