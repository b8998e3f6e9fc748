// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <optional>

// The three floating-point faults that stop a press. Inexact results,
// underflow and subnormal results are not faults.
enum class ArithmeticFault { InvalidOperation, DivisionByZero, Overflow };

// A value or the first fault met while computing it. Helpers take Checked
// operands and pass an operand's fault on, so a whole expression is tested
// once, where its result is stored or handed over.
template <class T>
class [[nodiscard]] Checked {
public:
    constexpr Checked(T value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    constexpr Checked(ArithmeticFault fault) : fault_(fault) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] constexpr bool ok() const { return !fault_.has_value(); }
    constexpr explicit operator bool() const { return ok(); }

    [[nodiscard]] constexpr T value() const {
        assert(ok());
        return value_;
    }
    constexpr T operator*() const { return value(); }

    [[nodiscard]] constexpr ArithmeticFault fault() const {
        assert(!ok());
        return *fault_;
    }

private:
    T value_{};
    std::optional<ArithmeticFault> fault_;
};
