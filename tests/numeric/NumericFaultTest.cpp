// SPDX-License-Identifier: MIT
// Each numeric helper raises the fault it names, and only that one; inexact,
// underflowing and subnormal results pass. The operands are literals on
// purpose: at -O3 the compiler folds them, and the watch must still see the
// fault, which a watch on the floating-point environment would not.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "plot/Numeric.h"

namespace {

using namespace numeric;
using enum ArithmeticFault;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a helper gave: a fault, or a value widened exactly to 64 bits.
struct Result {
    std::optional<ArithmeticFault> fault;
    double value = 0.0;
};

template <class T>
Result resultOf(Checked<T> checked) {
    if (!checked.ok()) return {checked.fault(), 0.0};
    return {std::nullopt, static_cast<double>(checked.value())};
}

struct FaultCase {
    const char* name;
    std::function<Result()> compute;
    std::optional<ArithmeticFault> fault;
    double value = 0.0;  // bit for bit, when there is no fault
};

std::string caseName(const testing::TestParamInfo<FaultCase>& info) {
    return info.param.name;
}

class Helper : public testing::TestWithParam<FaultCase> {};

TEST_P(Helper, RaisesExactlyTheFaultItNames) {
    const FaultCase& c = GetParam();
    const Result r = c.compute();
    if (c.fault) {
        ASSERT_TRUE(r.fault.has_value()) << "no fault; value " << r.value;
        EXPECT_EQ(*r.fault, *c.fault);
    } else {
        ASSERT_FALSE(r.fault.has_value()) << "fault " << static_cast<int>(*r.fault);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.value), std::bit_cast<std::uint64_t>(c.value))
            << r.value << " instead of " << c.value;
    }
}

#define COMPUTE(expr)          \
    [] {                       \
        return resultOf(expr); \
    }

const FaultCase kFaults[] = {
    // Invalid operation.
    {"RootOfMinusOne", COMPUTE(power(-1.0, 0.5)), InvalidOperation},
    {"RootOfATinyNegative", COMPUTE(power(-0x1p-1074, 0.5)), InvalidOperation},
    {"RootOfOneMinusASquareAboveOne", COMPUTE(power(subtract(1.0, power(1.001, 2.0)), 0.5)),
     InvalidOperation},
    {"CubeRootOfANegative", COMPUTE(power(-8.0, 1.0 / 3.0)), InvalidOperation},
    {"ZeroOverZero", COMPUTE(divide(0.0, 0.0)), InvalidOperation},
    {"InfinityMinusInfinity", COMPUTE(subtract(kInfinity, kInfinity)), InvalidOperation},
    {"RoundingANaN", COMPUTE(roundToInt32(kNaN)), InvalidOperation},
    // Division by zero.
    {"OneOverZero", COMPUTE(divide(1.0, 0.0)), DivisionByZero},
    {"MinusOneOverMinusZero", COMPUTE(divide(-1.0, -0.0)), DivisionByZero},
    {"ThousandthsOverZero", COMPUTE(divide(563.0, 0.0)), DivisionByZero},
    {"ZeroToANegativePower", COMPUTE(power(0.0, -1.0)), DivisionByZero},
    {"MinusZeroToMinusAHalf", COMPUTE(power(-0.0, -0.5)), DivisionByZero},
    // Overflow in 64 bits.
    {"ProductPastTheRange", COMPUTE(multiply(1e308, 10.0)), Overflow},
    {"NegativeProductPastTheRange", COMPUTE(multiply(-DBL_MAX, 2.0)), Overflow},
    {"SumPastTheRange", COMPUTE(add(DBL_MAX, DBL_MAX)), Overflow},
    {"DifferencePastTheRange", COMPUTE(subtract(-DBL_MAX, DBL_MAX)), Overflow},
    {"QuotientPastTheRange", COMPUTE(divide(1e300, 1e-10)), Overflow},
    {"PowerPastTheRange", COMPUTE(power(10.0, 309.0)), Overflow},
    {"CubePastTheRange", COMPUTE(power(1e103, 3.0)), Overflow},
    // Overflow when narrowing to 32 bits: from the largest float plus half its spacing.
    {"NarrowingPastTheRange", COMPUTE(narrow(1e39)), Overflow},
    {"NarrowingPastTheNegativeRange", COMPUTE(narrow(-1e39)), Overflow},
    {"NarrowingTheHalfwayToInfinity", COMPUTE(narrow(0x1.ffffffp127)), Overflow},
    {"NarrowingTheLargestDouble", COMPUTE(narrow(DBL_MAX)), Overflow},
    // Overflow when rounding to a 32-bit signed integer.
    {"RoundingTwoToTheThirtyOne", COMPUTE(roundToInt32(2147483648.0)), Overflow},
    {"RoundingATieUpToTwoToTheThirtyOne", COMPUTE(roundToInt32(2147483647.5)), Overflow},
    {"RoundingBelowTheNegativeRange", COMPUTE(roundToInt32(-2147483648.75)), Overflow},
    {"RoundingATieDownPastTheRange", COMPUTE(roundToInt32(-2147483649.5)), Overflow},
    {"RoundingAHugeProduct", COMPUTE(roundToInt32(multiply(1e300, 1000.0))), Overflow},
    {"RoundingInfinity", COMPUTE(roundToInt32(kInfinity)), Overflow},
    // A fault is passed on as it was, not turned into the next step's fault.
    {"PoleTimesZeroStaysAPole", COMPUTE(multiply(divide(1.0, 0.0), 0.0)), DivisionByZero},
    {"NarrowingAnInvalidRoot", COMPUTE(narrow(power(-1.0, 0.5))), InvalidOperation},
    {"ThousandthsOfAnOverflow",
     COMPUTE(narrow(divide(widen(roundToInt32(multiply(multiply(1e300, 1e10), 1000.0))), 1000.0))),
     Overflow},
    {"FirstOperandsFaultWins", COMPUTE(add(divide(1.0, 0.0), power(-1.0, 0.5))), DivisionByZero},
    {"SecondOperandsFault", COMPUTE(subtract(1.0, power(-1.0, 0.5))), InvalidOperation},
};

const FaultCase kNoFaults[] = {
    {"InexactSum", COMPUTE(add(0.1, 0.2)), {}, 0.30000000000000004},
    {"InexactStep", COMPUTE(add(0.001, -3.0)), {}, -2.999},
    {"ProductUnderflowingToZero", COMPUTE(multiply(1e-200, 1e-200)), {}, 0.0},
    {"NegativeProductUnderflowingToZero", COMPUTE(multiply(-1e-200, 1e-200)), {}, -0.0},
    {"SubnormalProduct", COMPUTE(multiply(0x1p-1000, 0x1p-50)), {}, 0x1p-1050},
    {"SubnormalQuotient", COMPUTE(divide(0x1p-1022, 4.0)), {}, 0x1p-1024},
    {"CubeUnderflowing", COMPUTE(power(-1.3877787807814457e-16, 3.0)), {}, -2.6727647100921956e-48},
    {"RootOfZero", COMPUTE(power(0.0, 0.5)), {}, 0.0},
    {"RootOfOne", COMPUTE(power(1.0, 0.5)), {}, 1.0},
    {"CubeOfANegative", COMPUTE(power(-3.0, 3.0)), {}, -27.0},
    {"ThousandthsOverThousand", COMPUTE(divide(563.0, 1000.0)), {}, 0.563},
    {"ZeroOverThousand", COMPUTE(divide(-0.0, 1000.0)), {}, -0.0},
    {"LargestProductInRange", COMPUTE(multiply(DBL_MAX, 1.0)), {}, DBL_MAX},
    // Narrowing: the largest value below the overflow bound, subnormals, underflow to zero.
    {"NarrowingJustBelowTheHalfway", COMPUTE(narrow(0x1.fffffefffffffp127)), {}, FLT_MAX},
    {"NarrowingASubnormal", COMPUTE(narrow(0x1p-140)), {}, 0x1p-140},
    {"NarrowingTheSmallestSubnormal", COMPUTE(narrow(0x1p-149)), {}, 0x1p-149},
    {"NarrowingATieToZero", COMPUTE(narrow(0x1p-150)), {}, 0.0},
    {"NarrowingPastTheTieToZero", COMPUTE(narrow(0x1.8p-150)), {}, 0x1p-149},
    {"NarrowingUnderflowingToZero", COMPUTE(narrow(-2.6727647100921956e-48)), {}, -0.0},
    {"NarrowingATieToEven", COMPUTE(narrow(0x1.000001p0)), {}, 1.0},
    // The cubic's iteration 3,001: its value narrows to a subnormal, kept as it is.
    {"CubicSubnormalPoint",
     COMPUTE(narrow(multiply(power(-2.1938700855983484e-13, 3.0), -1.0))),
     {},
     static_cast<double>(1.0559241e-38f)},
    {"WideningTheSmallest",
     COMPUTE(widen(std::numeric_limits<std::int32_t>::min())),
     {},
     -2147483648.0},
};

#undef COMPUTE

INSTANTIATE_TEST_SUITE_P(Faults, Helper, testing::ValuesIn(kFaults), caseName);
INSTANTIATE_TEST_SUITE_P(NoFaults, Helper, testing::ValuesIn(kNoFaults), caseName);

// The same helpers with operands the compiler cannot see, for the unfolded path.
TEST(HelperAtRunTime, FaultsFromOperandsReadAtRunTime) {
    volatile double minusOne = -1.0;
    volatile double zero = 0.0;
    volatile double huge = 1e308;
    EXPECT_EQ(power(minusOne, 0.5).fault(), InvalidOperation);
    EXPECT_EQ(divide(1.0, zero).fault(), DivisionByZero);
    EXPECT_EQ(multiply(huge, 10.0).fault(), Overflow);
    EXPECT_EQ(narrow(multiply(huge, 1e-269)).fault(), Overflow);        // about 1e39
    EXPECT_EQ(roundToInt32(multiply(huge, 1e-298)).fault(), Overflow);  // about 1e10
    const Checked<float> subnormal =
        narrow(multiply(power(-2.1938700855983484e-13 * -minusOne, 3.0), -1.0));
    ASSERT_TRUE(subnormal.ok());
    EXPECT_EQ(std::fpclassify(subnormal.value()), FP_SUBNORMAL);
    EXPECT_EQ(subnormal.value(), 1.0559241e-38f);
}

}  // namespace
