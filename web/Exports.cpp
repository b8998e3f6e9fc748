// SPDX-License-Identifier: MIT
// What the module offers its page: C functions, exported by name. A text an
// export makes is read through plotform_text() and plotform_text_size().
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"
#include "web/ModuleText.h"

#define PLOTFORM_EXPORT(name) extern "C" __attribute__((export_name(#name), used))

PLOTFORM_EXPORT(plotform_text) const char* plotformText() {
    return module_text::data();
}

PLOTFORM_EXPORT(plotform_text_size) std::size_t plotformTextSize() {
    return module_text::size();
}

// Room the page writes bytes into (the masks); null when there is none.
PLOTFORM_EXPORT(plotform_alloc) void* plotformAlloc(std::size_t bytes) {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): the page's bytes, freed by it
    return std::malloc(bytes);
}

PLOTFORM_EXPORT(plotform_free) void plotformFree(void* bytes) {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
    std::free(bytes);
}

// One press on a recording surface, its transcript handed as the text: 0, or
// 1 when the press failed (the transcript then holds what it drew).
PLOTFORM_EXPORT(plotform_stream) int plotformStream() {
    PlotState state;
    RecordingSurface recording;
    const Outcome outcome = runPlotScript(state, recording);
    module_text::hand(transcript(recording.calls()));
    return outcome ? 1 : 0;
}
