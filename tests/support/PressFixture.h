// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"

// One whole press recorded, with the plot state it left.
struct RecordedPress {
    // Must stay declared before outcome: members are initialised in this order, and outcome's
    // initialiser runs the script on both state and recording.
    PlotState state;
    RecordingSurface recording;
    Outcome outcome;

    RecordedPress() : outcome(runPlotScript(state, recording)) {}

    [[nodiscard]] const std::vector<RecordingSurface::Call>& calls() const {
        return recording.calls();
    }
};

// Tells 0.0f from -0.0f, which compare equal, and lets identical NaNs match.
inline std::uint32_t bitsOf(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
inline std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}
