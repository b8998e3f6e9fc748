// SPDX-License-Identifier: MIT
#include "drawing/FloatingPointEnvironment.h"

FloatingPointEnvironment::FloatingPointEnvironment() : callerControl_(readControlRegisters()) {
    std::fegetenv(&callerEnvironment_);
    std::fesetenv(FE_DFL_ENV);
    // <cfenv> does not speak of flush-to-zero or the x87's precision.
    writeControlRegisters(ieeeControlRegisters());
}

FloatingPointEnvironment::~FloatingPointEnvironment() {
    std::fesetenv(&callerEnvironment_);
    writeControlRegisters(callerControl_);
}
