// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <variant>

#include "plot/Checked.h"
#include "plot/PressFailure.h"

// Empty when a step went through; otherwise the failure that stops the press.
// Read like a std::optional<PressFailure>, but kept in two bytes so that the
// test after every step of a sweep stays in registers.
class [[nodiscard]] Outcome {
  public:
    constexpr Outcome() = default;
    // Made from nothing or from a failure without ceremony, like the optional it stands for.
    // cppcheck-suppress noExplicitConstructor
    constexpr Outcome(std::nullopt_t) {}  // NOLINT(google-explicit-constructor)
    // cppcheck-suppress noExplicitConstructor
    constexpr Outcome(ArithmeticFault fault)  // NOLINT(google-explicit-constructor)
        : kind_(Kind::Arithmetic), code_(static_cast<std::uint8_t>(fault)) {}
    // cppcheck-suppress noExplicitConstructor
    constexpr Outcome(SurfaceFailure failure)  // NOLINT(google-explicit-constructor)
        : kind_(Kind::Surface), code_(static_cast<std::uint8_t>(failure.operation)) {}
    // cppcheck-suppress noExplicitConstructor
    constexpr Outcome(const PressFailure& failure)  // NOLINT(google-explicit-constructor)
        : Outcome(std::holds_alternative<ArithmeticFault>(failure)
                      ? Outcome(std::get<ArithmeticFault>(failure))
                      : Outcome(std::get<SurfaceFailure>(failure))) {}

    [[nodiscard]] constexpr bool has_value() const { return kind_ != Kind::None; }
    constexpr explicit operator bool() const { return has_value(); }

    [[nodiscard]] constexpr PressFailure value() const {
        assert(has_value());
        if (kind_ == Kind::Arithmetic) return static_cast<ArithmeticFault>(code_);
        return SurfaceFailure{static_cast<Operation>(code_)};
    }
    constexpr PressFailure operator*() const { return value(); }

    friend constexpr bool operator==(const Outcome&, const Outcome&) = default;

  private:
    enum class Kind : std::uint8_t { None, Arithmetic, Surface };

    Kind kind_ = Kind::None;
    std::uint8_t code_ = 0;
};

// Stores a checked value into a plot state field, or leaves the field as it
// was and reports the fault.
template <class T>
[[nodiscard]] Outcome store(T& field, Checked<T> value) {
    if (!value) return value.fault();
    field = *value;
    return {};
}
