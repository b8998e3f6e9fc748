// SPDX-License-Identifier: MIT
// An arithmetic fault stops a press the way a failed operation does: the call
// it feeds never reaches the picture, a sweep ends at once with x as it was,
// and the user is told which fault it was.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/Constants.h"
#include "plot/Picture.h"
#include "plot/PressFailure.h"
#include "plot/Sweep.h"
#include "recording/RecordingSurface.h"

namespace {

using enum ArithmeticFault;

struct MessageCase {
    ArithmeticFault fault;
    const char* message;
};

TEST(ArithmeticFaultMessage, NamesTheFault) {
    const MessageCase cases[] = {
        {InvalidOperation, "Arithmetic fault: invalid operation."},
        {DivisionByZero, "Arithmetic fault: division by zero."},
        {Overflow, "Arithmetic fault: overflow."},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(describe(c.fault), c.message);
}

TEST(ArithmeticFaultInACoordinate, NeverReachesThePicture) {
    RecordingSurface recording;
    Picture picture(recording);
    EXPECT_EQ(picture.PSet(Overflow, 0.0f), Outcome{Overflow});
    EXPECT_EQ(picture.PSet(0.0f, InvalidOperation), Outcome{InvalidOperation});
    EXPECT_EQ(picture.Line(0.0f, 0.0f, 1.0f, DivisionByZero), Outcome{DivisionByZero});
    EXPECT_EQ(picture.Line(Overflow, InvalidOperation, 1.0f, 1.0f), Outcome{Overflow});
    EXPECT_EQ(picture.Circle(0.0f, Overflow, 0.05f), Outcome{Overflow});
    EXPECT_TRUE(recording.calls().empty());
}

TEST(ArithmeticFaultInASweep, StopsAtOnceWithXAsItWas) {
    double x = 0.0;
    int iterations = 0;
    const Outcome outcome = sweep(x, -1.0, 1.0, 0.5, [&]() -> Outcome {
        ++iterations;
        if (x == 0.0) return numeric::power(-1.0, 0.5).fault();
        return {};
    });
    EXPECT_EQ(outcome, Outcome{InvalidOperation});
    EXPECT_EQ(iterations, 3);
    EXPECT_EQ(x, 0.0);
}

TEST(ArithmeticFaultInASweep, AnOverflowingStepLeavesXUnchanged) {
    double x = 0.0;
    int iterations = 0;
    const Outcome outcome = sweep(x, 1e308, DBL_MAX, 1e308, [&]() -> Outcome {
        ++iterations;
        return {};
    });
    EXPECT_EQ(outcome, Outcome{Overflow});
    EXPECT_EQ(iterations, 1);
    EXPECT_EQ(x, 1e308);
}

// A fine sweep whose powers are computed ahead stops at the step whose power
// faults, after exactly the steps before it, wherever that step falls among
// the steps computed together; a step that stops first is not overtaken by a
// fault of a later step.
struct AheadCase {
    const char* name;
    std::size_t faultingStep;             // its power faults; counted from 1
    std::optional<std::size_t> stopStep;  // its body fails first, where given
};

class FaultAhead : public testing::TestWithParam<AheadCase> {};

// The cubic's sweep: 6001 steps from -3 to 3.
std::vector<double> cubicSteps() {
    std::vector<double> xs;
    double x = 0.0;
    EXPECT_FALSE(sweep(x, -3.0, 3.0, figure::kFineStep, [&]() -> Outcome {
                     xs.push_back(x);
                     return {};
                 }).has_value());
    return xs;
}

TEST_P(FaultAhead, StopsAtThatStepWithTheStepsBeforeIt) {
    const AheadCase& c = GetParam();
    const std::vector<double> xs = cubicSteps();
    ASSERT_LE(c.faultingStep, xs.size());
    const double faultingX = xs[c.faultingStep - 1];
    const std::size_t lastStep = c.stopStep.value_or(c.faultingStep);

    double x = 0.0;
    float y = 0.0f;
    std::vector<double> drawn;
    std::size_t steps = 0;
    const Outcome outcome = sweepAhead(
        x, -3.0, 3.0, figure::kFineStep,
        [&](double at) {
            return at == faultingX ? numeric::power(0.0, -1.0) : numeric::power(at, 3.0);
        },
        [&](Checked<double> cube) -> Outcome {
            ++steps;
            if (c.stopStep && steps == *c.stopStep) return SurfaceFailure{Operation::PSet};
            if (Outcome stop = store(y, numeric::narrow(cube))) return stop;
            drawn.push_back(x);
            return {};
        });

    const Outcome expected =
        c.stopStep ? Outcome{SurfaceFailure{Operation::PSet}} : Outcome{DivisionByZero};
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(steps, lastStep);
    EXPECT_EQ(drawn, std::vector<double>(xs.begin(),
                                         xs.begin() + static_cast<std::ptrdiff_t>(lastStep - 1)));
    EXPECT_EQ(x, xs[lastStep - 1]) << "x is that of the step that stopped";
}

constexpr std::size_t kBatch = kPowersAhead;
constexpr std::size_t kLateBatch = 6000 / kPowersAhead - 2;  // a batch near the end

INSTANTIATE_TEST_SUITE_P(
    LateInTheCubic, FaultAhead,
    testing::Values(AheadCase{"FirstOfABatch", kLateBatch* kBatch + 1, {}},
                    AheadCase{"InsideABatch", kLateBatch* kBatch + kBatch / 2, {}},
                    AheadCase{"LastOfABatch", (kLateBatch + 1) * kBatch, {}},
                    AheadCase{"LastStepOfTheSweep", 6001, {}},
                    AheadCase{"AfterAStepThatStopsInTheSameBatch",
                              kLateBatch* kBatch + kBatch / 2 + 1, kLateBatch* kBatch + kBatch / 2},
                    AheadCase{"FirstOfTheBatchAfterAStepThatStops", (kLateBatch + 1) * kBatch + 1,
                              (kLateBatch + 1) * kBatch}),
    [](const testing::TestParamInfo<AheadCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
