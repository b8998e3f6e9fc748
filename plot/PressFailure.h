// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>

#include "plot/Checked.h"
#include "surface/Operation.h"

// Why a press stopped: an arithmetic fault, or a drawing operation on the
// picture that failed.
struct SurfaceFailure {
    Operation operation;
    friend bool operator==(const SurfaceFailure&, const SurfaceFailure&) = default;
};

using PressFailure = std::variant<ArithmeticFault, SurfaceFailure>;

// The name the program gives the picture it draws on.
inline constexpr const char* kPictureName = "Picture1";

// One sentence for the user: "Arithmetic fault: overflow." or
// "The operation Line failed on Picture1."
std::string describe(const PressFailure& failure);
