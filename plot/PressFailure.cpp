// SPDX-License-Identifier: MIT
#include "plot/PressFailure.h"

#include <array>
#include <cstddef>
#include <utility>

// Marks a text for the translation tool, as Qt's macro does, without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace {

// In the order of ArithmeticFault.
constexpr std::array<const char*, 3> kFaults = {
    QT_TRANSLATE_NOOP("PressFailure", "Arithmetic fault: invalid operation."),
    QT_TRANSLATE_NOOP("PressFailure", "Arithmetic fault: division by zero."),
    QT_TRANSLATE_NOOP("PressFailure", "Arithmetic fault: overflow."),
};

}  // namespace

// The sentence points at a string literal, so it outlives the failure; an arithmetic fault leaves
// both names empty.
FailureSentence failureSentence(const PressFailure& failure) {
    // The enumerator's value is the index: Overflow is 2, the third text. A new fault needs its
    // text at the same position, or at() throws.
    if (const auto* fault = std::get_if<ArithmeticFault>(&failure))
        return {kFaults.at(static_cast<std::size_t>(*fault)), {}, {}};
    const auto& surface = std::get<SurfaceFailure>(failure);
    return {surface.status == Status::NoMemory
                ? QT_TRANSLATE_NOOP("PressFailure",
                                    "The operation %1 failed on %2: it could not get the memory "
                                    "it needs.")
                : QT_TRANSLATE_NOOP("PressFailure", "The operation %1 failed on %2."),
            std::string(operationName(surface.operation)), kPictureName};
}

std::string describe(const PressFailure& failure) {
    const FailureSentence words = failureSentence(failure);
    std::string text = words.sentence;
    for (const auto& [marker, value] :
         {std::pair{"%1", &words.operation}, {"%2", &words.picture}}) {
        // Only the first occurrence is replaced, 2 being the marker's length. With Line, "The
        // operation %1 failed on %2." becomes "The operation Line failed on %2.", then ends in
        // Picture1. Arithmetic sentences have no markers and pass unchanged.
        const std::size_t at = text.find(marker);
        if (at != std::string::npos) text.replace(at, 2, *value);
    }
    return text;
}
