// SPDX-License-Identifier: MIT
// The sweep rule: how many iterations each sweep of the figure makes and
// where its accumulated x ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plot/Stages.h"
#include "plot/Sweep.h"
#include "support/PressFixture.h"

namespace {

// Pins the exact x values that sweep and sweepAhead step through, and the plot state that the
// drawing stages leave. The table rows feed both parameterised tests, whose callbacks read x by
// reference and so record what is stored while each step runs. Table results are compared by bits,
// because the expected values include the rounding that repeated addition builds up. The last test
// runs the stages in drawing order on one state, so a value a stage leaves alone carries over from
// the stage before.
struct SweepCase {
    const char* name;
    double start, end, step;
    int iterations;
    double lastX, exitX;
};

class Sweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, CountsIterationsAndAccumulatesTheStep) {
    const SweepCase& c = GetParam();
    // Outside the range of every row, so a sweep that did not store the start in x would show in
    // the first recorded value.
    double x = -99.0;
    std::vector<double> seen;
    const Outcome outcome = sweep(x, c.start, c.end, c.step, [&]() -> Outcome {
        seen.push_back(x);
        return {};
    });
    ASSERT_FALSE(outcome.has_value());
    // Must stop the test on a mismatch: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(static_cast<int>(seen.size()), c.iterations);
    EXPECT_EQ(bitsOf(seen.front()), bitsOf(c.start));
    EXPECT_EQ(bitsOf(seen.back()), bitsOf(c.lastX));
    EXPECT_EQ(bitsOf(x), bitsOf(c.exitX));
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_EQ(bitsOf(seen[i]), bitsOf(c.step + seen[i - 1])) << "x is never recomputed";
    }
}

// Computing the powers ahead walks the same x, and each step gets the powers
// of its own x.
TEST_P(Sweeps, AheadWalksTheSameXAndHandsEachStepItsOwnPowers) {
    const SweepCase& c = GetParam();
    double x = -99.0;
    std::vector<double> seen;
    std::vector<double> powersOf;
    const Outcome outcome = sweepAhead(
        x, c.start, c.end, c.step,
        [](double at) {
            return Checked<double>(at);
        },
        [&](Checked<double> at) -> Outcome {
            seen.push_back(x);
            powersOf.push_back(*at);
            return {};
        });
    ASSERT_FALSE(outcome.has_value());
    ASSERT_EQ(static_cast<int>(seen.size()), c.iterations);
    EXPECT_EQ(bitsOf(seen.front()), bitsOf(c.start));
    EXPECT_EQ(bitsOf(seen.back()), bitsOf(c.lastX));
    EXPECT_EQ(bitsOf(x), bitsOf(c.exitX));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(bitsOf(powersOf[i]), bitsOf(seen[i])) << "step " << i + 1;
        if (i > 0) {
            ASSERT_EQ(bitsOf(seen[i]), bitsOf(c.step + seen[i - 1]));
        }
    }
}

// The counts depend on accumulated rounding. The circle makes 2000 iterations, not 2001, because
// after 0.9990000000000017 the next x is 1.0000000000000016, already past 1. The left hatching
// still gets its 11th, because its x lands just below 0.
INSTANTIATE_TEST_SUITE_P(
    Figure, Sweeps,
    ::testing::Values(
        SweepCase{"ticks", -3, 3, 1.0, 7, 3.0, 4.0},
        SweepCase{"cubic", -3, 3, 0.001, 6001, 2.9999999999995612, 3.000999999999561},
        SweepCase{"circle", -1, 1, 0.001, 2000, 0.9990000000000017, 1.0000000000000016},
        SweepCase{"leftHatching", -1, 0, 0.1, 11, -1.3877787807814457e-16, 0.09999999999999987},
        SweepCase{"rightHatching", 0, 1, 0.1, 11, 0.9999999999999999, 1.0999999999999999}),
    [](const auto& test) {
        return std::string(test.param.name);
    });

// 0.5 is exact in binary, so x reaches 2.0 without rounding and the end itself must run as the
// fifth step.
TEST(Sweep, EndRunsWhenReachedExactly) {
    double x = 0;
    std::vector<double> seen;
    ASSERT_FALSE(sweep(x, 0.0, 2.0, 0.5, [&]() -> Outcome {
                     seen.push_back(x);
                     return {};
                 }).has_value());
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.5, 1.0, 1.5, 2.0}));
}

TEST(Sweep, StopsAtOnceWhenTheBodyFails) {
    double x = 0;
    int iterations = 0;
    const Outcome outcome = sweep(x, 0.0, 10.0, 1.0, [&]() -> Outcome {
        ++iterations;
        // Fails at x 0, 1, 2, 3, the fourth iteration; no further step may be added to x after
        // that.
        if (x == 3.0) return SurfaceFailure{Operation::PSet};
        return {};
    });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(std::get<SurfaceFailure>(*outcome).operation, Operation::PSet);
    EXPECT_EQ(iterations, 4);
    EXPECT_EQ(x, 3.0) << "the failing iteration's x stays";
}

TEST(Sweep, StepOverflowStopsWithTheStoredXKept) {
    double x = 0;
    // Doubling this gives 3e308, above the largest double of about 1.8e308, and the infinite end
    // leaves overflow as the only way to stop.
    const double big = 1.5e308;
    const Outcome outcome =
        sweep(x, big, std::numeric_limits<double>::infinity(), big, []() -> Outcome {
            return {};
        });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(std::get<ArithmeticFault>(*outcome), ArithmeticFault::Overflow);
    EXPECT_EQ(x, big);
}

// A step whose addition overflows a few steps on stops the sweep there: the
// steps before it run first, with their own x, though their powers were
// computed together with that step's.
TEST(Sweep, AheadRunsEveryStepBeforeALateStepOverflow) {
    const double belowMax = std::nextafter(std::numeric_limits<double>::max(), 0.0);
    const double step =
        std::numeric_limits<double>::max() - belowMax;  // one unit in the last place
    // Two steps below the maximum, so exactly three x values fit and the next addition overflows.
    // A step under half a unit would round back to the maximum instead.
    const double start = std::numeric_limits<double>::max() - 2 * step;
    double x = 0;
    std::vector<double> ran;
    const Outcome outcome = sweepAhead(
        x, start, std::numeric_limits<double>::infinity(), step,
        [](double at) {
            return at;
        },
        [&](double at) -> Outcome {
            ran.push_back(at);
            return {};
        });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(std::get<ArithmeticFault>(*outcome), ArithmeticFault::Overflow);
    EXPECT_EQ(ran, (std::vector<double>{start, start + step, std::numeric_limits<double>::max()}));
    EXPECT_EQ(x, std::numeric_limits<double>::max()) << "the stored x stays";
}

// Each stage sets x itself and leaves the values of its last iteration.
TEST(Stages, LeaveTheStateOfTheirLastIteration) {
    PlotState s{123.0, 7.0f, 7.0f};
    RecordingSurface recording;
    Picture picture(recording);

    ASSERT_FALSE(drawTickMarks(s, picture).has_value());
    EXPECT_EQ(s.x, 4.0);
    EXPECT_EQ(s.y, 7.0f) << "the tick stage leaves y and z alone";
    EXPECT_EQ(s.z, 7.0f);

    ASSERT_FALSE(traceCubic(s, picture).has_value());
    EXPECT_EQ(bitsOf(s.x), bitsOf(3.000999999999561));
    // The last x, 2.9999999999995612, cubed is about 26.99999999999, which rounds to 27 as a
    // float.
    EXPECT_EQ(s.y, -27.0f);

    ASSERT_FALSE(traceCircle(s, picture).has_value());
    EXPECT_EQ(bitsOf(s.x), bitsOf(1.0000000000000016));
    EXPECT_EQ(s.z, 0.044710178f);

    ASSERT_FALSE(markIntersections(s, picture).has_value());
    // The marks stage leaves x as the circle left it.
    EXPECT_EQ(bitsOf(s.x), bitsOf(1.0000000000000016));
    EXPECT_EQ(s.y, -0.997f);
    EXPECT_EQ(s.z, 0.045f);

    ASSERT_FALSE(hatchLeftHalf(s, picture).has_value());
    EXPECT_EQ(bitsOf(s.x), bitsOf(0.09999999999999987));
    // Compared by bits because -0.0f would pass an ordinary comparison with 0.0f.
    EXPECT_EQ(bitsOf(s.y), bitsOf(0.0f)) << "2.7e-48 narrows to zero, no fault";
    EXPECT_EQ(s.z, 1.0f);

    ASSERT_FALSE(hatchRightHalf(s, picture).has_value());
    EXPECT_EQ(bitsOf(s.x), bitsOf(1.0999999999999999));
    EXPECT_EQ(s.y, -1.0f);
}

}  // namespace
