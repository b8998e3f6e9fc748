// SPDX-License-Identifier: MIT
#include "web/ArithmeticCheck.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "description/Wording.h"
#include "drawing/FloatingPointEnvironment.h"

namespace {

// Runs six small floating-point computations and compares each result with the bit pattern stored
// beside it. Each table entry pairs a name with a function and its expected bits, and
// spoiledArithmetic() walks the table in order, returning the name at the first mismatch.
struct Known {
    const char* name;
    double (*compute)();
    std::uint64_t bits;
};

// Read through volatile, so that the compiler folds none of them.
double value(double v) {
    const volatile double held = v;
    return held;
}

constexpr std::array<Known, 6> kKnown{{
    {QT_TRANSLATE_NOOP("WebPage", "a subnormal product (2^-1060 / 2)"),
     [] {
         // Halving gives 2^-1061, below the normal range but still 2^13 steps of 2^-1074, hence
         // the single bit expected; flushing subnormals to zero would lose it.
         return value(0x1p-1060) * value(0.5);
     },
     0x0000000000000001ULL << 13U},
    {QT_TRANSLATE_NOOP("WebPage", "a division that rounds (1 / 3)"),
     [] {
         return value(1.0) / value(3.0);
     },
     0x3FD5555555555555ULL},
    {QT_TRANSLATE_NOOP("WebPage", "a sum that rounds (0.1 + 0.2)"),
     [] {
         return value(0.1) + value(0.2);
     },
     0x3FD3333333333334ULL},
    {QT_TRANSLATE_NOOP("WebPage", "a square root (sqrt 2)"),
     [] {
         return std::sqrt(value(2.0));
     },
     0x3FF6A09E667F3BCDULL},
    {QT_TRANSLATE_NOOP("WebPage", "a narrowing to float that rounds (0.564)"),
     [] {
         return static_cast<double>(static_cast<float>(value(0.564)));
     },
     0x3FE20C49C0000000ULL},
    {QT_TRANSLATE_NOOP("WebPage", "the cube of a crossing's x (-0.826^3)"),
     [] {
         return value(-0.826) * value(-0.826) * value(-0.826);
     },
     0xBFE208AEEE48253AULL},
}};

}  // namespace

std::string spoiledArithmetic() {
    const FloatingPointEnvironment ieee;
    for (const Known& known : kKnown) {
        // Bits are compared because == would take -0.0 for 0.0.
        if (std::bit_cast<std::uint64_t>(known.compute()) != known.bits) return known.name;
    }
    // plotformCheckArithmetic() takes empty text as success, so every name must be non-empty.
    return {};
}
