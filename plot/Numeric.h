// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "plot/Checked.h"

// The arithmetic of the plot script, watched for faults: 64-bit IEEE floats
// rounding to nearest, powers and roots through std::pow, narrowing to 32-bit
// floats and rounding to 32-bit integers with ties to even. Each helper tells
// the fault from the values themselves, so the watch needs no floating-point
// environment and holds at every optimisation level. Knows nothing of drawing.

namespace numeric {

namespace detail {

// A NaN or an infinity from finite operands is the fault the operation names.
// One test for the common finite case; NaN and infinity are told apart after it.
inline Checked<double> watch(double result, ArithmeticFault onInfinity) {
    if (std::fabs(result) <= std::numeric_limits<double>::max()) [[likely]] {
        return result;
    }
    if (std::isnan(result)) {
        return ArithmeticFault::InvalidOperation;
    }
    return onInfinity;
}

}  // namespace detail

inline Checked<double> add(Checked<double> a, Checked<double> b) {
    if (!a.ok()) return a;
    if (!b.ok()) return b;
    return detail::watch(*a + *b, ArithmeticFault::Overflow);
}

inline Checked<double> subtract(Checked<double> a, Checked<double> b) {
    if (!a.ok()) return a;
    if (!b.ok()) return b;
    return detail::watch(*a - *b, ArithmeticFault::Overflow);
}

inline Checked<double> multiply(Checked<double> a, Checked<double> b) {
    if (!a.ok()) return a;
    if (!b.ok()) return b;
    return detail::watch(*a * *b, ArithmeticFault::Overflow);
}

inline Checked<double> divide(Checked<double> a, Checked<double> b) {
    if (!a.ok()) return a;
    if (!b.ok()) return b;
    if (*b == 0.0) {
        // 0 / 0 has no value at all; anything else over 0 is a pole.
        return *a == 0.0 ? ArithmeticFault::InvalidOperation : ArithmeticFault::DivisionByZero;
    }
    return detail::watch(*a / *b, ArithmeticFault::Overflow);
}

// The general power function; a root is a power with exponent 0.5.
inline Checked<double> power(Checked<double> base, Checked<double> exponent) {
    if (!base.ok()) return base;
    if (!exponent.ok()) return exponent;
    if (*base == 0.0 && *exponent < 0.0) {
        return ArithmeticFault::DivisionByZero;
    }
    return detail::watch(std::pow(*base, *exponent), ArithmeticFault::Overflow);
}

// Nearest 32-bit float, ties to even. Values from the largest float plus half
// its spacing upwards round to infinity: an overflow.
inline Checked<float> narrow(Checked<double> value) {
    constexpr double kFirstOverflowing = 0x1.ffffffp127;
    if (!value.ok()) return value.fault();
    if (std::fabs(*value) >= kFirstOverflowing) {
        return ArithmeticFault::Overflow;
    }
    return static_cast<float>(*value);
}

// Nearest 32-bit signed integer, ties to even, whatever the rounding mode.
inline Checked<std::int32_t> roundToInt32(Checked<double> value) {
    if (!value.ok()) return value.fault();
    const double v = *value;
    // Exactly the values that round into the range: a tie at either end goes
    // to the even neighbour, 2^31 above and -2^31 below. NaN fails the test too.
    if (!(v >= -2147483648.5 && v < 2147483647.5)) [[unlikely]] {
        return std::isnan(v) ? ArithmeticFault::InvalidOperation : ArithmeticFault::Overflow;
    }
    // The current mode's integer is the nearest one, or one off in a
    // directed mode; the exact remainder tells which. The answer does not
    // wait on the check, which to nearest never changes it. A long long holds
    // the guess even where long has 32 bits and 2^31 does not fit.
    const long long guess = std::llrint(v);
    const double rest = v - static_cast<double>(guess);
    if (std::fabs(rest) >= 0.5) [[unlikely]] {
        const bool odd = guess % 2 != 0;
        if (rest > 0.5 || (rest == 0.5 && odd)) return static_cast<std::int32_t>(guess + 1);
        if (rest < -0.5 || (rest == -0.5 && odd)) return static_cast<std::int32_t>(guess - 1);
    }
    return static_cast<std::int32_t>(guess);
}

inline Checked<double> widen(Checked<std::int32_t> value) {
    if (!value.ok()) return value.fault();
    return static_cast<double>(*value);
}

}  // namespace numeric
