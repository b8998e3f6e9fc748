// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>

// The three floating-point faults that stop a press. Inexact results,
// underflow and subnormal results are not faults.
enum class ArithmeticFault : std::uint8_t { InvalidOperation, DivisionByZero, Overflow };

// A value or the first fault met while computing it. Helpers take Checked
// operands and pass an operand's fault on, so a whole expression is tested
// once, where its result is stored or handed over.
template <class T>
class [[nodiscard]] Checked {
  public:
    constexpr Checked(T value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    constexpr Checked(ArithmeticFault fault)       // NOLINT(google-explicit-constructor)
        : fault_(static_cast<std::uint8_t>(static_cast<std::uint8_t>(fault) + 1)) {}

    [[nodiscard]] constexpr bool ok() const { return fault_ == kNoFault; }

    [[nodiscard]] constexpr T value() const {
        assert(ok());
        return value_;
    }
    constexpr T operator*() const { return value(); }

    [[nodiscard]] constexpr ArithmeticFault fault() const {
        assert(!ok());
        return static_cast<ArithmeticFault>(fault_ - 1);
    }

  private:
    static constexpr std::uint8_t kNoFault = 0;

    // The value alone in the first eight bytes and the fault in the next, so
    // a Checked is returned in one floating-point and one integer register
    // rather than packed through memory.
    T value_{};
    alignas(8) std::uint8_t fault_ = kNoFault;
};
