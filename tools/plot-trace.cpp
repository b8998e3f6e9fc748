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
    // A short write (a full disk, a closed pipe) must not end in success.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (outcome) {
        // Nothing is left to tell if stderr itself fails.
        static_cast<void>(std::fprintf(stderr, "plot-trace: %s\n", describe(*outcome).c_str()));
        return 1;
    }
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
