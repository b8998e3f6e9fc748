// SPDX-License-Identifier: MIT
#include "plot/PressFailure.h"

namespace {

const char* faultName(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::InvalidOperation:
            return "invalid operation";
        case ArithmeticFault::DivisionByZero:
            return "division by zero";
        case ArithmeticFault::Overflow:
            return "overflow";
    }
    return "unknown fault";
}

}  // namespace

std::string describe(const PressFailure& failure) {
    if (const auto* fault = std::get_if<ArithmeticFault>(&failure)) {
        return std::string("Arithmetic fault: ") + faultName(*fault) + ".";
    }
    const auto& surface = std::get<SurfaceFailure>(failure);
    return "The operation " + std::string(operationName(surface.operation)) + " failed on " +
           kPictureName + ".";
}
