// SPDX-License-Identifier: MIT
#include "plot/Constants.h"
#include "plot/Numeric.h"
#include "plot/Stages.h"
#include "plot/Sweep.h"

using namespace figure;
using numeric::narrow;

// One sweep serves both axes: the same x is a place on the x axis, then on the y axis, so the
// origin gets two labels and two ticks. The order point, label, tick matters beyond the drawing:
// describeFigure tells those two labels apart by the tick that follows each.
Outcome drawTickMarks(PlotState& s, Picture& picture) {
    return sweep(s.x, -3.0, 3.0, kUnitStep, [&]() -> Outcome {
        // The label is written from the point just set, before the tick.
        if (Outcome stop = picture.PSet(narrow(s.x), 0.0f)) return stop;
        if (Outcome stop = picture.Print({s.x})) return stop;
        if (Outcome stop =
                picture.Line(narrow(s.x), narrow(kTickNegativeEnd), narrow(s.x), kTickHalfLength)) {
            return stop;
        }
        if (Outcome stop = picture.PSet(0.0f, narrow(s.x))) return stop;
        if (Outcome stop = picture.Print({s.x})) return stop;
        return picture.Line(narrow(kTickNegativeEnd), narrow(s.x), kTickHalfLength, narrow(s.x));
    });
}
