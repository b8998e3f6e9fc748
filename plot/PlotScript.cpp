// SPDX-License-Identifier: MIT
#include "plot/PlotScript.h"

#include "plot/Stages.h"
#include "drawing/FloatingPointEnvironment.h"

// Runs the eight stages in a fixed order on one picture and returns the first failure, skipping
// the stages after it; whatever was drawn by then stays on the surface.
Outcome runPlotScript(PlotState& state, Surface& surface) {
    // Whatever modes the process runs in, the figure is computed in IEEE's.
    const FloatingPointEnvironment ieee;
    Picture picture(surface);
    // First, because the later stages give their points in these user coordinates.
    if (Outcome stop = setUserCoordinates(picture)) return stop;
    if (Outcome stop = drawAxes(picture)) return stop;
    if (Outcome stop = drawTickMarks(state, picture)) return stop;
    if (Outcome stop = traceCubic(state, picture)) return stop;
    if (Outcome stop = traceCircle(state, picture)) return stop;
    if (Outcome stop = markIntersections(state, picture)) return stop;
    if (Outcome stop = hatchLeftHalf(state, picture)) return stop;
    return hatchRightHalf(state, picture);
}
