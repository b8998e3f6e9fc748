// SPDX-License-Identifier: MIT
#pragma once

#include "description/Wording.h"

// What Com1 does, as its description tells a listener, in the window and on
// the web page alike; translated in the form's context.
inline constexpr const char* kFormContext = "PlotForm";
inline constexpr const char* kCom1Description =
    QT_TRANSLATE_NOOP("PlotForm",
                      "Draws the figure of the cubic, the unit circle, their crossings and the "
                      "hatching between them.");
