// SPDX-License-Identifier: MIT
#pragma once

#include "plot/Outcome.h"
#include "plot/PlotState.h"
#include "drawing/Surface.h"

// One press: draws the whole figure on the surface, using and leaving the
// plot state, and stops at the first fault or failed operation. It never
// clears the surface and keeps nothing of its own. It computes in the IEEE
// default floating-point environment and gives the caller's back when it ends
// or stops. Knows nothing of Qt.
[[nodiscard]] Outcome runPlotScript(PlotState& state, Surface& surface);
