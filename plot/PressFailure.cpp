// SPDX-License-Identifier: MIT
#include "plot/PressFailure.h"

#include <array>
#include <cstddef>

namespace {

// In the order of ArithmeticFault.
constexpr std::array<const char*, 3> kFaultNames = {"invalid operation", "division by zero",
                                                    "overflow"};

}  // namespace

std::string describe(const PressFailure& failure) {
    // The variant holds one of two alternatives, so once this test fails the std::get below finds
    // a SurfaceFailure.
    if (const auto* fault = std::get_if<ArithmeticFault>(&failure)) {
        // The enumerator's value is the index into kFaultNames; at() throws for a fault that has
        // no name there instead of reading past the end.
        return std::string("Arithmetic fault: ") +
               kFaultNames.at(static_cast<std::size_t>(*fault)) + ".";
    }
    const auto& surface = std::get<SurfaceFailure>(failure);
    const std::string stopped = "The operation " + std::string(operationName(surface.operation)) +
                                " failed on " + kPictureName;
    // Any other status gets the plain sentence without a reason.
    if (surface.status == Status::NoMemory)
        return stopped + ": it could not get the memory it needs.";
    return stopped + ".";
}
