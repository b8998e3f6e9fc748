// SPDX-License-Identifier: MIT
#pragma once

#include <cfenv>

#include "drawing/ControlRegisters.h"

// For its lifetime, the IEEE default floating-point environment: round to
// nearest, no flush-to-zero, no denormals-are-zero, no trap, no flag. At its
// end the caller's environment comes back as it was, flags included. A press
// depends on every bit of its arithmetic, and any library the process loads
// may have changed these modes. The environment is the calling thread's.
// Knows nothing of drawing.
class FloatingPointEnvironment {
  public:
    FloatingPointEnvironment();
    ~FloatingPointEnvironment();

    FloatingPointEnvironment(const FloatingPointEnvironment&) = delete;
    FloatingPointEnvironment& operator=(const FloatingPointEnvironment&) = delete;
    FloatingPointEnvironment(FloatingPointEnvironment&&) = delete;
    FloatingPointEnvironment& operator=(FloatingPointEnvironment&&) = delete;

  private:
    std::fenv_t callerEnvironment_{};
    // Kept apart: some C libraries do not save or restore these bits in fenv_t.
    ControlRegisters callerControl_;
};
