// SPDX-License-Identifier: MIT
#include "plot/CircleHalf.h"
#include "plot/Constants.h"
#include "plot/Numeric.h"
#include "plot/Stages.h"
#include "plot/Sweep.h"

using namespace figure;
using namespace numeric;

namespace {

Checked<double> cubeAt(double x) {
    return power(x, kCubeExponent);
}

}  // namespace

Outcome traceCubic(PlotState& s, Picture& picture) {
    return sweepAhead(s.x, -3.0, 3.0, kFineStep, cubeAt, [&](Checked<double> cube) -> Outcome {
        // At x = 2 the cube is 8 and y becomes -8. A fault in the power passes unchanged through
        // multiply and narrow, so this one test covers all three.
        if (Outcome stop = store(s.y, narrow(multiply(cube, kNegate)))) return stop;
        return picture.PSet(narrow(s.x), s.y);
    });
}

Outcome traceCircle(PlotState& s, Picture& picture) {
    return sweepAhead(s.x, -1.0, 1.0, kFineStep, upperCircleAt,
                      [&](Checked<double> root) -> Outcome {
                          // Were x to exceed 1 in size, 1 - x^2 would be negative and its root an
                          // InvalidOperation fault, returned here before either point is drawn.
                          if (Outcome stop = store(s.z, narrow(root))) return stop;
                          if (Outcome stop = picture.PSet(narrow(s.x), s.z)) return stop;
                          // The lower half's ordinate is formed for this call only; z stays >= 0.
                          return picture.PSet(narrow(s.x), narrow(multiply(s.z, kNegateSingle)));
                      });
}
