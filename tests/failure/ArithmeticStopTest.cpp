// SPDX-License-Identifier: MIT
// An arithmetic fault stops a press the way a failed operation does: the call
// it feeds never reaches the picture, a sweep ends at once with x as it was,
// and the user is told which fault it was.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "plot/Picture.h"
#include "plot/PressFailure.h"
#include "plot/Sweep.h"
#include "surface/RecordingSurface.h"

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

}  // namespace
