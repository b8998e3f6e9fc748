// SPDX-License-Identifier: MIT
// What the module offers its page: C functions, exported by name. A text an
// export makes is read through plotform_text() and plotform_text_size().
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"
#include "web/ArithmeticCheck.h"
#include "web/MaskFile.h"
#include "web/ModuleText.h"
#include "web/PageWords.h"
#include "web/RussianWords.h"
#include "web/WebFigure.h"

#define PLOTFORM_EXPORT(name) extern "C" __attribute__((export_name(#name), used))

namespace {

// The masks read, until a figure takes them.
std::optional<MaskFile>& loadedMasks() {
    static std::optional<MaskFile> masks;
    return masks;
}

std::unique_ptr<WebFigure>& figure() {
    static std::unique_ptr<WebFigure> held;
    return held;
}

}  // namespace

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

// 0 when the known operations give their known bits; otherwise 1, the one
// that did not handed as the text.
PLOTFORM_EXPORT(plotform_check_arithmetic) int plotformCheckArithmetic() {
    module_text::hand(spoiledArithmetic());
    return module_text::size() == 0 ? 0 : 1;
}

// Words in Russian (1) or English (0) from now on.
PLOTFORM_EXPORT(plotform_speak) void plotformSpeak(int russian) {
    speakRussian(russian != 0);
}

// Reads the masks file: the ratios it offers, 0 when it is none.
PLOTFORM_EXPORT(plotform_load_masks)
int plotformLoadMasks(const std::uint8_t* bytes, std::size_t size) {
    loadedMasks() = readMaskFile({bytes, size});
    return loadedMasks() ? static_cast<int>(loadedMasks()->ratios.size()) : 0;
}

PLOTFORM_EXPORT(plotform_ratio) double plotformRatio(int index) {
    const MaskFile& masks = figure() ? figure()->masks() : *loadedMasks();
    return masks.ratios.at(static_cast<std::size_t>(index)).ratio();
}

// Picture1 at the ratio of that index, once: 1, or 0 without pixels. Later,
// what it drew is drawn again at the new ratio (0 where there is no room).
PLOTFORM_EXPORT(plotform_open) int plotformOpen(int ratioIndex) {
    const auto index = static_cast<std::size_t>(ratioIndex);
    if (figure()) return figure()->reopen(index) ? 1 : 0;
    figure() = std::make_unique<WebFigure>(std::move(*loadedMasks()), index);
    loadedMasks().reset();
    return figure()->canvas().hasImage() ? 1 : 0;
}

// One press: 0, or 1 with the failure's sentence handed as the text.
PLOTFORM_EXPORT(plotform_press) int plotformPress() {
    const Outcome outcome = figure()->press();
    module_text::hand(outcome ? failureWords(*outcome) : std::string());
    return outcome ? 1 : 0;
}

PLOTFORM_EXPORT(plotform_pixels) std::uint32_t* plotformPixels() {
    return figure()->pixelsForCopy();
}

PLOTFORM_EXPORT(plotform_pixel_width) int plotformPixelWidth() {
    return figure()->canvas().pixelWidth();
}

PLOTFORM_EXPORT(plotform_pixel_height) int plotformPixelHeight() {
    return figure()->canvas().pixelHeight();
}

// The calls Picture1 keeps: a press that adds none drew nothing new.
PLOTFORM_EXPORT(plotform_kept) std::size_t plotformKept() {
    return figure()->kept().size();
}

// The figure in one sentence, handed as the text.
PLOTFORM_EXPORT(plotform_summary) void plotformSummary() {
    module_text::hand(figureSummary(figure()->description()));
}

// The figure's parts, a line each, handed as the text.
PLOTFORM_EXPORT(plotform_lines) void plotformLines() {
    module_text::hand(figureText(figure()->description()));
}

// What the notice says after a press that ended, handed as the text.
PLOTFORM_EXPORT(plotform_press_words) void plotformPressWords(int drewAnew) {
    module_text::hand(pressWords(figure()->description(), drewAnew != 0));
}

// What the button does, handed as the text.
PLOTFORM_EXPORT(plotform_button_words) void plotformButtonWords() {
    module_text::hand(buttonWords());
}

// The operation under way, or last done: where a module that stopped stopped.
PLOTFORM_EXPORT(plotform_current_operation) int plotformCurrentOperation() {
    return static_cast<int>(figure()->watched().current());
}

// The sentence of operation `op` failing for want of memory, handed as the text.
PLOTFORM_EXPORT(plotform_no_memory_words) void plotformNoMemoryWords(int op) {
    module_text::hand(failureWords(SurfaceFailure{static_cast<Operation>(op), Status::NoMemory}));
}

// For the tests: call `call` of each later press fails (1), fails for want
// of memory (2) or stops the module (3); 0 draws it.
PLOTFORM_EXPORT(plotform_plan_failure) void plotformPlanFailure(int call, int plan) {
    figure()->watched().plan(static_cast<std::size_t>(call),
                             static_cast<WatchedSurface::Plan>(plan));
}
