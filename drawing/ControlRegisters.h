// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The floating-point control registers that decide results where <cfenv> does
// not reach: flush-to-zero and denormals-are-zero in x86's MXCSR and AArch64's
// FPCR, the precision of the x87, and s390x's FPC as a whole. Empty on other
// architectures. Knows nothing of drawing.
struct ControlRegisters {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t x87 = 0;
    std::uint32_t mxcsr = 0;  // stays zero on a processor without SSE
#elif defined(__aarch64__)
    std::uint64_t fpcr = 0;
#elif defined(__s390x__)
    std::uint32_t fpc = 0;
#endif
    friend bool operator==(const ControlRegisters&, const ControlRegisters&) = default;
};

// What the registers hold now.
[[nodiscard]] ControlRegisters readControlRegisters();

// Loads every register with the value given.
void writeControlRegisters(const ControlRegisters& registers);

// Their IEEE default: round to nearest, no flush-to-zero, no denormals-are-zero,
// the x87 at its full 64-bit significand, every exception masked and clear.
[[nodiscard]] ControlRegisters ieeeControlRegisters();
