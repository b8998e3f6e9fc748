// SPDX-License-Identifier: MIT
#include "drawing/ControlRegisters.h"

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Round to nearest, a 64-bit significand, every exception masked.
constexpr std::uint16_t kX87Default = 0x037F;
// Round to nearest, every exception masked and clear, no flush-to-zero, no denormals-are-zero.
constexpr std::uint32_t kMxcsrDefault = 0x1F80;

// An i686 without SSE has no MXCSR, and touching it would fault.
bool hasMxcsr() {
#if defined(__x86_64__)
    return true;
#else
    return __builtin_cpu_supports("sse") != 0;
#endif
}

}  // namespace

ControlRegisters readControlRegisters() {
    ControlRegisters registers;
    asm volatile("fnstcw %0" : "=m"(registers.x87));
    if (hasMxcsr()) asm volatile("stmxcsr %0" : "=m"(registers.mxcsr));
    return registers;
}

void writeControlRegisters(const ControlRegisters& registers) {
    asm volatile("fldcw %0" : : "m"(registers.x87) : "memory");
    if (hasMxcsr()) asm volatile("ldmxcsr %0" : : "m"(registers.mxcsr) : "memory");
}

ControlRegisters ieeeControlRegisters() {
    return {kX87Default, hasMxcsr() ? kMxcsrDefault : 0};
}

#elif defined(__aarch64__)

// All zero is the IEEE default: round to nearest, no flush-to-zero, no
// default NaN, no half-precision flush, no trap enabled.
ControlRegisters readControlRegisters() {
    ControlRegisters registers;
    asm volatile("mrs %0, fpcr" : "=r"(registers.fpcr));
    return registers;
}

void writeControlRegisters(const ControlRegisters& registers) {
    asm volatile("msr fpcr, %0" : : "r"(registers.fpcr) : "memory");
}

ControlRegisters ieeeControlRegisters() {
    return {};
}

#elif defined(__s390x__)

// All zero is the IEEE default: no exception enabled, no flag set, binary
// and decimal rounding to nearest with ties to even.
ControlRegisters readControlRegisters() {
    ControlRegisters registers;
    asm volatile("efpc %0" : "=d"(registers.fpc));
    return registers;
}

void writeControlRegisters(const ControlRegisters& registers) {
    asm volatile("sfpc %0" : : "d"(registers.fpc) : "memory");
}

ControlRegisters ieeeControlRegisters() {
    return {};
}

#else

// Elsewhere <cfenv> alone sets the environment.
ControlRegisters readControlRegisters() {
    return {};
}

void writeControlRegisters(const ControlRegisters&) {}

ControlRegisters ieeeControlRegisters() {
    return {};
}

#endif
