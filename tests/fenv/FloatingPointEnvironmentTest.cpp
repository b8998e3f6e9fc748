// SPDX-License-Identifier: MIT
// A press computes in the IEEE default environment whatever modes the process
// runs in, and gives the caller's modes back when it ends or stops.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/ControlRegisters.h"
#include "drawing/Surface.h"
#include "fenv/ForeignModes.h"
#include "fenv/GoldenStream.h"
#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"
#include "support/FailingSurface.h"

namespace {

// The flags as this target's <cfenv> names them: a target without a flag
// (WebAssembly has none) defines no macro for it, and its mask here is 0.
constexpr int kInvalid =
#ifdef FE_INVALID
    FE_INVALID;
#else
    0;
#endif
constexpr int kDivByZero =
#ifdef FE_DIVBYZERO
    FE_DIVBYZERO;
#else
    0;
#endif
constexpr int kOverflow =
#ifdef FE_OVERFLOW
    FE_OVERFLOW;
#else
    0;
#endif
constexpr int kUnderflow =
#ifdef FE_UNDERFLOW
    FE_UNDERFLOW;
#else
    0;
#endif
constexpr int kInexact =
#ifdef FE_INEXACT
    FE_INEXACT;
#else
    0;
#endif

template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

std::vector<std::string> pressInForeignModes() {
    RecordingSurface recording;
    {
        const ForeignModes foreign;
        PlotState state;
        EXPECT_FALSE(runPlotScript(state, recording).has_value());
    }
    return linesOf(transcript(recording.calls()));
}

// Without this the tests below would prove nothing: the modes really act.
TEST(ForeignModes, ChangeTheResultsOfArithmetic) {
    EXPECT_FALSE(ForeignModes::roundsUpward());
    EXPECT_FALSE(ForeignModes::flushesSubnormals());
    EXPECT_FALSE(ForeignModes::shortensTheSignificand());
    EXPECT_FALSE(ForeignModes::shortensTheX87Significand());
    const ForeignModes foreign;
    EXPECT_EQ(ForeignModes::roundsUpward(), foreign.upwardTaken());
    EXPECT_EQ(ForeignModes::flushesSubnormals(), ForeignModes::kCanFlush);
    EXPECT_EQ(ForeignModes::shortensTheSignificand(), ForeignModes::kOnX87);
    EXPECT_EQ(ForeignModes::shortensTheX87Significand(), ForeignModes::kHasX87);
}

// Rounding upward is trusted only once fegetround() reads it back; where the
// target names the mode, it is taken and acts.
TEST(ForeignModes, RoundUpwardOnceTheModeReadsBack) {
    const ForeignModes foreign;
    if (!ForeignModes::kCanRoundUpward) GTEST_SKIP() << "this target has no FE_UPWARD";
    if (!foreign.upwardTaken()) {
        GTEST_SKIP() << "fesetround(FE_UPWARD) was not read back by fegetround(): this host "
                        "rounds to nearest only";
    }
    EXPECT_TRUE(ForeignModes::roundsUpward());
}

TEST(PressInForeignModes, DrawsTheGoldenStream) {
    EXPECT_TRUE(matchesGolden(pressInForeignModes()));
}

// Where the press looks at its modes: at its first operation, before any
// arithmetic, and at its last.
struct InsideCase {
    const char* name;
    std::size_t call;
};

class InsideThePress : public testing::TestWithParam<InsideCase> {};

TEST_P(InsideThePress, ModesAreTheIeeeDefault) {
    RecordingSurface recording;
    FailingSurface probe(recording, FailingSurface::Rule{GetParam().call, std::nullopt, 0});
    struct Seen {
        int rounding = -1;
        bool upward = true;
        bool flushes = true;
        bool shortened = true;
        bool x87Shortened = true;
    } seen;
    probe.onFailure([&seen] {
        seen = {std::fegetround(), ForeignModes::roundsUpward(), ForeignModes::flushesSubnormals(),
                ForeignModes::shortensTheSignificand(), ForeignModes::shortensTheX87Significand()};
    });
    {
        const ForeignModes foreign;
        PlotState state;
        ASSERT_TRUE(runPlotScript(state, probe).has_value());
    }
    ASSERT_EQ(probe.failedCall(), GetParam().call);
    EXPECT_EQ(seen.rounding, FE_TONEAREST);
    EXPECT_FALSE(seen.upward);
    EXPECT_FALSE(seen.flushes);
    EXPECT_FALSE(seen.shortened);
    EXPECT_FALSE(seen.x87Shortened);
}

INSTANTIATE_TEST_SUITE_P(Press, InsideThePress,
                         testing::Values(InsideCase{"FirstOperation", 1},
                                         InsideCase{"LastOperation", kOperationsPerPress}),
                         caseName<InsideCase>);

// Bits the C library's default environment may leave alone (AArch64's default
// NaN, for one) are cleared too; no arithmetic has set a flag yet.
TEST(InsideThePress, ControlRegistersHoldTheIeeeDefaultAtTheFirstOperation) {
    RecordingSurface recording;
    FailingSurface probe(recording, FailingSurface::Rule{1, std::nullopt, 0});
    std::optional<ControlRegisters> seen;
    probe.onFailure([&seen] {
        seen = readControlRegisters();
    });
    {
        const ForeignModes foreign;
        PlotState state;
        ASSERT_TRUE(runPlotScript(state, probe).has_value());
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, ieeeControlRegisters());
}

// The flags each operation finds raised. The powers of a fine sweep are
// computed some steps ahead; no flag may show before the step that raises it.
class FlagWatch final : public Surface {
  public:
    Status Scale(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override { return seen(); }
    Status Line(float, float, float, float) override { return seen(); }
    Status PSet(float, float) override { return seen(); }
    Status Circle(float, float, float) override { return seen(); }
    Status Print(std::span<const PrintItem>) override { return seen(); }

    [[nodiscard]] const std::vector<int>& flags() const { return flags_; }

  private:
    Status seen() {
        flags_.push_back(std::fetestexcept(FE_ALL_EXCEPT));
        return Status::Ok;
    }
    std::vector<int> flags_;
};

// The first operation that finds the flag raised, from 1; 0 when none does.
std::size_t firstWith(const std::vector<int>& flags, int flag) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if ((flags[i] & flag) != 0) return i + 1;
    }
    return 0;
}

TEST(InsideThePress, AFlagShowsFirstAtTheStepThatRaisesIt) {
    if (kUnderflow == 0) GTEST_SKIP() << "this target's <cfenv> has no FE_UNDERFLOW";
    FlagWatch watch;
    PlotState state;
    ASSERT_FALSE(runPlotScript(state, watch).has_value());
    ASSERT_EQ(watch.flags().size(), kOperationsPerPress);
    EXPECT_EQ(firstWith(watch.flags(), kInvalid | kDivByZero | kOverflow), 0U);
    // The cubic's point at x = -2.19e-13, whose y narrows to a subnormal float;
    // its cube, computed ahead, is a normal double.
    EXPECT_EQ(firstWith(watch.flags(), kUnderflow), 3046U);
}

// A press that ends, and presses that stop at a failed operation.
struct CallerCase {
    const char* name;
    std::optional<std::size_t> failingCall;
};

class CallersModes : public testing::TestWithParam<CallerCase> {};

TEST_P(CallersModes, AreAsTheyWereAfterThePress) {
    RecordingSurface recording;
    const std::size_t never = kOperationsPerPress + 1;
    FailingSurface surface(recording,
                           FailingSurface::Rule{GetParam().failingCall.value_or(never), {}, 0});
    const ForeignModes foreign;
    // A flag of the caller's own, which the press must neither clear nor add to.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(kDivByZero);
    const ControlRegisters before = readControlRegisters();

    PlotState state;
    const bool stopped = runPlotScript(state, surface).has_value();

    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(readControlRegisters(), before);
    EXPECT_EQ(flags, kDivByZero) << "inexact and underflow are the press's own";
    EXPECT_EQ(flags & (kInexact | kUnderflow), 0) << "the press's own flags reached the caller";
#ifdef FE_UPWARD
    if (foreign.upwardTaken()) {
        EXPECT_EQ(std::fegetround(), FE_UPWARD);
    }
#endif
    EXPECT_EQ(ForeignModes::roundsUpward(), foreign.upwardTaken());
    EXPECT_EQ(ForeignModes::flushesSubnormals(), ForeignModes::kCanFlush);
    EXPECT_EQ(ForeignModes::shortensTheSignificand(), ForeignModes::kOnX87);
    EXPECT_EQ(stopped, GetParam().failingCall.has_value());
}

INSTANTIATE_TEST_SUITE_P(Press, CallersModes,
                         testing::Values(CallerCase{"WhenItEnds", std::nullopt},
                                         CallerCase{"WhenItStopsAtOnce", 1},
                                         // The cubic's subnormal point, deep inside a sweep.
                                         CallerCase{"WhenItStopsInTheCubic", 3046}),
                         caseName<CallerCase>);

}  // namespace
