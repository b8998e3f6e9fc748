// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "plot/Checked.h"
#include "plot/PressFailure.h"

// Empty when a step went through; otherwise the failure that stops the press.
using Outcome = std::optional<PressFailure>;

// Stores a checked value into a plot state field, or leaves the field as it
// was and reports the fault.
template <class T>
[[nodiscard]] Outcome store(T& field, Checked<T> value) {
    if (!value.ok()) return value.fault();
    field = *value;
    return std::nullopt;
}
