// SPDX-License-Identifier: MIT
#pragma once

#include <cfenv>
#include <cfloat>

#include "drawing/ControlRegisters.h"

// The modes a library loaded into the process may leave behind, for the
// object's lifetime: rounding upward, and where the architecture has them
// flush-to-zero and denormals-are-zero (x86's SSE, AArch64), AArch64's default
// NaN, the x87 cut to a 24-bit significand. The test's own modes come back after.
class ForeignModes {
  public:
    ForeignModes();
    ~ForeignModes();

    ForeignModes(const ForeignModes&) = delete;
    ForeignModes& operator=(const ForeignModes&) = delete;
    ForeignModes(ForeignModes&&) = delete;
    ForeignModes& operator=(ForeignModes&&) = delete;

    // Whether the target names the upward rounding mode at all. Named is not
    // taken: upwardTaken() says whether fegetround() read it back.
    static constexpr bool kCanRoundUpward =
#ifdef FE_UPWARD
        true;
#else
        false;
#endif
    // Whether this architecture's double arithmetic can flush subnormals at all.
    static constexpr bool kCanFlush =
#if defined(__x86_64__) || defined(__SSE2_MATH__) || defined(__aarch64__)
        true;
#else
        false;
#endif
    // Whether double arithmetic runs on the x87, whose precision can be cut.
    static constexpr bool kOnX87 =
#if defined(__i386__) && !defined(__SSE2_MATH__)
        true;
#else
        false;
#endif

    // Whether this machine has an x87 whose long double is wider than double.
    static constexpr bool kHasX87 =
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
        true;
#else
        false;
#endif

    // Whether rounding upward is in force: set, and read back by fegetround().
    // Some hosts take fesetround() and go on rounding to nearest.
    [[nodiscard]] bool upwardTaken() const {
        return upwardTaken_;
    }

    // What the modes in force do to arithmetic, seen from results alone.
    [[nodiscard]] static bool flushesSubnormals();
    [[nodiscard]] static bool roundsUpward();
    [[nodiscard]] static bool shortensTheSignificand();
    // The same of the x87's own long double, where there is one.
    [[nodiscard]] static bool shortensTheX87Significand();

  private:
    std::fenv_t testEnvironment_{};
    ControlRegisters testControl_;
    bool upwardTaken_ = false;
};
