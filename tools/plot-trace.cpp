// SPDX-License-Identifier: MIT
// Runs one press on a recording surface and prints every operation it issued.
#include <cstdio>

#include "plot/PlotScript.h"
#include "surface/RecordingSurface.h"
#include "surface/Transcript.h"

int main() {
    PlotState state;
    RecordingSurface recording;
    const Outcome outcome = runPlotScript(state, recording);
    const std::string text = transcript(recording.calls());
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (outcome) {
        std::fprintf(stderr, "plot-trace: %s\n", describe(*outcome).c_str());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
