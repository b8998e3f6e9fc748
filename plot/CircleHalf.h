// SPDX-License-Identifier: MIT
#pragma once

#include "plot/Checked.h"
#include "plot/Constants.h"
#include "plot/Numeric.h"

namespace figure {

// The upper half of the unit circle at x, (1 - x^2)^0.5, as the trace and the
// hatching both compute it.
inline Checked<double> upperCircleAt(double x) {
    using numeric::power;
    using numeric::subtract;
    return power(subtract(kOne, power(x, kSquareExponent)), kRootExponent);
}

}  // namespace figure
