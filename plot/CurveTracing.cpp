// SPDX-License-Identifier: MIT
#include "plot/Constants.h"
#include "plot/Numeric.h"
#include "plot/Stages.h"
#include "plot/Sweep.h"

using namespace figure;
using namespace numeric;

Outcome traceCubic(PlotState& s, Picture& picture) {
    return sweep(s.x, -3.0, 3.0, kFineStep, [&]() -> Outcome {
        if (Outcome stop = store(s.y, narrow(multiply(power(s.x, kCubeExponent), kNegate)))) {
            return stop;
        }
        return picture.PSet(narrow(s.x), s.y);
    });
}

Outcome traceCircle(PlotState& s, Picture& picture) {
    return sweep(s.x, -1.0, 1.0, kFineStep, [&]() -> Outcome {
        const Checked<double> root =
            power(subtract(kOne, power(s.x, kSquareExponent)), kRootExponent);
        if (Outcome stop = store(s.z, narrow(root))) return stop;
        if (Outcome stop = picture.PSet(narrow(s.x), s.z)) return stop;
        // The lower half's ordinate is formed for this call only; z stays >= 0.
        return picture.PSet(narrow(s.x), narrow(multiply(s.z, kNegateSingle)));
    });
}
