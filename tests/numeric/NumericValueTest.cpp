// SPDX-License-Identifier: MIT
// Values of the numeric helpers where rounding decides them.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "plot/Numeric.h"

namespace {

using namespace numeric;

struct RoundCase {
    double input;
    std::int32_t expected;
};

class RoundToInt32 : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt32, GoesToNearestWithTiesToEven) {
    const Checked<std::int32_t> r = roundToInt32(GetParam().input);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, GetParam().expected);
}

// Sets the rounding mode for a scope; the program itself never changes it.
class RoundingMode {
  public:
    explicit RoundingMode(int mode) : saved_(std::fegetround()), set_(std::fesetround(mode) == 0) {}
    ~RoundingMode() { std::fesetround(saved_); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

    [[nodiscard]] bool set() const { return set_; }

  private:
    int saved_;
    bool set_;
};

// The directed modes this target has: <cfenv> defines a mode's macro only
// where the floating-point unit has that mode.
const std::vector<int> kDirectedModes = {
#ifdef FE_UPWARD
    FE_UPWARD,
#endif
#ifdef FE_DOWNWARD
    FE_DOWNWARD,
#endif
#ifdef FE_TOWARDZERO
    FE_TOWARDZERO,
#endif
};

TEST_P(RoundToInt32, GivesTheSameAnswerInEveryRoundingMode) {
    if (kDirectedModes.empty()) GTEST_SKIP() << "this target rounds to nearest only";
    for (int mode : kDirectedModes) {
        const RoundingMode directed(mode);
        ASSERT_TRUE(directed.set()) << "rounding mode " << mode << " is defined but not taken";
        const Checked<std::int32_t> r = roundToInt32(GetParam().input);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, GetParam().expected) << "rounding mode " << mode;
    }
}

// To nearest, ties to even, over the whole signed range; where it overflows
// is in the fault table.
const RoundCase kRoundings[] = {
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {2.5000000000000004, 3},
    {0.49999999999999994, 0},
    {1e-300, 0},
    {563.559976, 564},
    {563.4999, 563},
    {563.9998, 564},
    {-563.559976, -564},
    {2147483647.25, 2147483647},
    {2147483647.4, 2147483647},
    {-2147483648.5, -2147483648},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundToInt32, ::testing::ValuesIn(kRoundings));

TEST(Narrow, RoundsToNearestFloatWithTiesToEven) {
    const double one = 1.0;
    const double halfUlp = std::ldexp(1.0, -24);  // halfway between 1 and the next float
    EXPECT_EQ(*narrow(one + halfUlp), 1.0f);
    EXPECT_EQ(*narrow(one + 3 * halfUlp), 1.0f + std::ldexp(1.0f, -22))
        << "the tie goes to the even neighbour";
    EXPECT_EQ(*narrow(0.564), 0.5640000104904175f);
}

TEST(Narrow, KeepsSubnormalsAndUnderflowsToZeroWithoutFault) {
    const Checked<float> subnormal = narrow(1.0559241e-38);
    ASSERT_TRUE(subnormal.ok());
    EXPECT_EQ(std::fpclassify(*subnormal), FP_SUBNORMAL);
    const Checked<float> tiny = narrow(2.7e-48);
    ASSERT_TRUE(tiny.ok());
    EXPECT_EQ(*tiny, 0.0f);
    const Checked<float> largest = narrow(static_cast<double>(std::numeric_limits<float>::max()));
    ASSERT_TRUE(largest.ok());
}

TEST(Power, NegativeBaseWithWholeExponentGivesTheNegativePower) {
    EXPECT_EQ(*power(-2.0, 3.0), -8.0);
    EXPECT_EQ(*power(0.0, 0.5), 0.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*power(-0.0, 0.5)), std::bit_cast<std::uint64_t>(0.0))
        << "a power, not a square root";
}

}  // namespace
