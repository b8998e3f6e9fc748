// SPDX-License-Identifier: MIT
#include "plot/Constants.h"
#include "plot/Numeric.h"
#include "plot/Stages.h"
#include "plot/Sweep.h"

using namespace figure;
using namespace numeric;

namespace {

// The powers of one step: x^3, then (1 - x^2)^0.5, as the step uses them.
struct Powers {
    Checked<double> cube;
    Checked<double> root;
};

Powers powersAt(double x) {
    return Powers{power(x, kCubeExponent),
                  power(subtract(kOne, power(x, kSquareExponent)), kRootExponent)};
}

// A value to the nearest whole thousandth, by way of a 32-bit integer.
Checked<float> toThousandths(Checked<double> value) {
    return narrow(divide(widen(roundToInt32(multiply(value, kThousand))), kThousand));
}

// A dot, a small circle round it, and the coordinates on two lines.
Outcome drawMark(const PlotState& s, Picture& picture) {
    if (Outcome stop = picture.PSet(narrow(s.x), s.y)) return stop;
    if (Outcome stop = picture.Circle(narrow(s.x), s.y, kMarkRadius)) return stop;
    if (Outcome stop = picture.Print({"x =", s.x})) return stop;
    if (Outcome stop = picture.PSet(narrow(s.x), narrow(subtract(s.y, kMarkLabelDrop)))) {
        return stop;
    }
    return picture.Print({"y =", s.y});
}

}  // namespace

Outcome markIntersections(PlotState& s, Picture& picture) {
    return sweepAhead(s.x, -1.0, 1.0, kFineStep, powersAt, [&](const Powers& p) -> Outcome {
        const Checked<double> cubic = multiply(p.cube, kNegate);
        if (Outcome stop = store(s.y, toThousandths(cubic))) return stop;
        if (Outcome stop = store(s.z, toThousandths(p.root))) return stop;

        // Marked where the rounded cubic meets the lower half (-z) or the upper half (z).
        const Checked<float> negated = narrow(multiply(s.z, kNegateSingle));
        if (!negated.ok()) return negated.fault();
        if (*negated == s.y || s.y == s.z) {
            return drawMark(s, picture);
        }
        return {};
    });
}
