// SPDX-License-Identifier: MIT
#pragma once

// The plot state a form keeps for its presses: the sweep variable and the two
// 32-bit values kept for drawing. Every sweep writes a field before it reads
// it, so nothing a press leaves here changes the next one.
struct PlotState {
    double x = 0.0;
    float z = 0.0f;
    float y = 0.0f;
};
