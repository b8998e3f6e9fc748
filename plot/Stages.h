// SPDX-License-Identifier: MIT
#pragma once

#include "plot/Picture.h"
#include "plot/PlotState.h"

// The stages of one press; runPlotScript runs them in this order. They take
// no data of their own and meet only through the plot state and the picture.

// User coordinates from (-3, 3) at the upper left to (3, -3).
[[nodiscard]] Outcome setUserCoordinates(Picture& picture);
// The x axis, then the y axis, edge to edge.
[[nodiscard]] Outcome drawAxes(Picture& picture);
// A tick and a label at every whole number on both axes.
[[nodiscard]] Outcome drawTickMarks(PlotState& state, Picture& picture);
// The cubic y = -x^3, then the unit circle, as rows of points.
[[nodiscard]] Outcome traceCubic(PlotState& state, Picture& picture);
[[nodiscard]] Outcome traceCircle(PlotState& state, Picture& picture);
// A mark where the rounded cubic meets the rounded circle.
[[nodiscard]] Outcome markIntersections(PlotState& state, Picture& picture);
// Vertical hatching between circle and cubic inside the circle.
[[nodiscard]] Outcome hatchLeftHalf(PlotState& state, Picture& picture);
[[nodiscard]] Outcome hatchRightHalf(PlotState& state, Picture& picture);
