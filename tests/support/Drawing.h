// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <ostream>

#include "drawing/Surface.h"

// Something a parameterised test draws on a surface, named for the test's name.
struct Drawing {
    const char* name;
    std::function<void(Surface&)> draw;
};

inline void PrintTo(const Drawing& drawing, std::ostream* out) {
    *out << drawing.name;
}
