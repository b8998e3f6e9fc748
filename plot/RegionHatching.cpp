// SPDX-License-Identifier: MIT
#include "plot/CircleHalf.h"
#include "plot/Constants.h"
#include "plot/Numeric.h"
#include "plot/Stages.h"
#include "plot/Sweep.h"

using namespace figure;
using namespace numeric;

namespace {

Checked<float> cubicAt(double x) {
    return narrow(multiply(power(x, kCubeExponent), kNegate));
}

}  // namespace

// Left of the axis: from the upper half-circle down to the cubic below it.
Outcome hatchLeftHalf(PlotState& s, Picture& picture) {
    return sweep(s.x, -1.0, 0.0, kHatchStep, [&]() -> Outcome {
        if (Outcome stop = store(s.y, cubicAt(s.x))) return stop;
        if (Outcome stop = store(s.z, narrow(upperCircleAt(s.x)))) return stop;
        if (s.y < s.z) {
            return picture.Line(narrow(s.x), s.z, narrow(s.x), s.y);
        }
        return {};
    });
}

// Right of the axis: from the cubic down to the lower half-circle below it.
Outcome hatchRightHalf(PlotState& s, Picture& picture) {
    return sweep(s.x, 0.0, 1.0, kHatchStep, [&]() -> Outcome {
        if (Outcome stop = store(s.y, cubicAt(s.x))) return stop;
        if (Outcome stop = store(s.z, narrow(multiply(upperCircleAt(s.x), kNegate)))) {
            return stop;
        }
        if (s.y > s.z) {
            return picture.Line(narrow(s.x), s.y, narrow(s.x), s.z);
        }
        return {};
    });
}
