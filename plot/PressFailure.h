// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>

#include "drawing/Operation.h"
#include "drawing/Surface.h"
#include "plot/Checked.h"

// Why a press stopped: an arithmetic fault, or a drawing operation on the
// picture that failed, with the status it failed with.
struct SurfaceFailure {
    Operation operation;
    Status status = Status::Failed;
    friend bool operator==(const SurfaceFailure&, const SurfaceFailure&) = default;
};

using PressFailure = std::variant<ArithmeticFault, SurfaceFailure>;

// The name the program gives the picture it draws on.
inline constexpr const char* kPictureName = "Picture1";

// One sentence for the user: "Arithmetic fault: overflow.",
// "The operation Line failed on Picture1." or, when the picture could not get
// memory (for its image, a text, what it keeps), "The operation Scale failed
// on Picture1: it could not get the memory it needs."
std::string describe(const PressFailure& failure);

// The same sentence as a translation takes it: marked for the translation
// tool in the context "PressFailure", its %1 the operation's name and %2 the
// picture's, which stay as they are in every language.
struct FailureSentence {
    const char* sentence;
    std::string operation;
    std::string picture;
};
[[nodiscard]] FailureSentence failureSentence(const PressFailure& failure);
