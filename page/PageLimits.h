// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

// What the raster and the vector page both hold to, so that they draw and
// refuse the same calls.
namespace page {

// Two dips at least, so that the corners of the area differ and a point can be mapped.
inline constexpr int kMinSide = 2;
// Beyond this many dips from the area a text cannot touch it, and any value
// inside it still fits an int.
inline constexpr double kFarAway = 1.0e6;

inline bool isFinite(double v) {
    return std::isfinite(v);
}

}  // namespace page
