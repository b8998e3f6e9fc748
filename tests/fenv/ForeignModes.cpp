// SPDX-License-Identifier: MIT
#include "fenv/ForeignModes.h"

#include <cstdint>

namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr std::uint32_t kFlushToZero = 1U << 15;
constexpr std::uint32_t kDenormalsAreZero = 1U << 6;
constexpr std::uint16_t kX87PrecisionBits = 0x0300;  // 00: a 24-bit significand
#elif defined(__aarch64__)
constexpr std::uint64_t kFlushToZero = 1U << 24;
constexpr std::uint64_t kDefaultNaN = 1U << 25;
#endif

// Changes only the bits named above and keeps the rest, so the rounding direction already in the
// registers survives.
ControlRegisters foreign(ControlRegisters registers) {
#if defined(__x86_64__) || defined(__i386__)
    if (registers.mxcsr != 0) registers.mxcsr |= kFlushToZero | kDenormalsAreZero;
    // Clears both precision bits: 0x037F becomes 0x007F. The operands are promoted to int, hence
    // the cast back.
    registers.x87 = static_cast<std::uint16_t>(registers.x87 & ~kX87PrecisionBits);
#elif defined(__aarch64__)
    registers.fpcr |= kFlushToZero | kDefaultNaN;
#endif
    return registers;
}

}  // namespace

ForeignModes::ForeignModes() : testControl_(readControlRegisters()) {
    std::fegetenv(&testEnvironment_);
#ifdef FE_UPWARD
    // A zero return alone is not enough; the mode must also read back.
    upwardTaken_ = std::fesetround(FE_UPWARD) == 0 && std::fegetround() == FE_UPWARD;
#endif
    // The registers are read again here because testControl_ predates fesetround(); writing that
    // copy would undo the upward rounding.
    writeControlRegisters(foreign(readControlRegisters()));
}

ForeignModes::~ForeignModes() {
    // The environment goes back first, flags included, then the control registers, so their saved
    // values have the last word.
    std::fesetenv(&testEnvironment_);
    writeControlRegisters(testControl_);
}

bool ForeignModes::flushesSubnormals() {
    // Half of 2^-1060 is 2^-1061, still a subnormal double, so only flushing gives zero. volatile
    // keeps the compiler from computing it beforehand.
    volatile double subnormal = 0x1p-1060;
    volatile double half = 0.5;
    volatile double product = subnormal * half;
    return product == 0.0;
}

bool ForeignModes::roundsUpward() {
    volatile double one = 1.0;
    volatile double tiny = 0x1p-60;
    // Doubles just above 1 are 2^-52 apart: to nearest the sum is 1, upward it is 1 + 2^-52.
    volatile double sum = one + tiny;
    return sum > 1.0;
}

bool ForeignModes::shortensTheSignificand() {
    volatile double one = 1.0;
    volatile double small = 0x1p-30;  // needs 31 bits beside the 1
    volatile double sum = one + small;
    // The excess alone, which every precision holds exactly.
    volatile double excess = sum - one;
    // With 24 bits the excess is 0 to nearest or 2^-23 upward; neither equals 2^-30.
    return excess != small;
}

bool ForeignModes::shortensTheX87Significand() {
    // Where long double is no wider than double, 2^-60 would be lost without any cut.
    if constexpr (!kHasX87) return false;
    volatile long double one = 1.0L;
    volatile long double small = 0x1p-60L;  // needs 61 bits beside the 1, of the x87's 64
    volatile long double sum = one + small;
    volatile long double excess = sum - one;
    return excess != small;
}
