// SPDX-License-Identifier: MIT
#include "web/WebFigure.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "page/DesignArea.h"
#include "plot/FigureCurves.h"
#include "plot/PlotScript.h"

namespace {

// What a press allocates beside the calls it keeps: the texts of its Prints,
// the lines the canvas writes them from. Far less than this.
constexpr std::size_t kPressHeap = 256U << 10U;

// Whether `bytes` can be had now. Freed at once, they stay in the module's
// heap, which never gives memory back, for the press's own allocations.
// Held through a volatile pointer: a malloc freed unused may be taken out, and
// assumed to succeed, by the optimiser.
bool roomFor(std::size_t bytes) {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): a try, not a hold
    void* volatile room = std::malloc(bytes);
    const bool had = room != nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
    std::free(room);
    return had;
}

std::vector<NamedCurve> figureCurves() {
    std::vector<NamedCurve> curves;
    for (const figure::Curve& c : figure::kCurves)
        curves.push_back({c.name, c.shortName, c.offset});
    return curves;
}

}  // namespace

WebFigure::WebFigure(MaskFile masks, std::size_t ratioIndex)
    : masks_(std::move(masks)),
      ratioIndex_(ratioIndex),
      canvas_(canvasAt(ratioIndex)),
      keeping_(*canvas_),
      watched_(keeping_),
      curves_(figureCurves()) {
    keeping_.reserve(kCallsPerPress);
}

std::unique_ptr<PixelCanvas> WebFigure::canvasAt(std::size_t ratioIndex) {
    RatioMasks& at = masks_.ratios.at(ratioIndex);
    return std::make_unique<PixelCanvas>(page::kDesignWidth, page::kDesignHeight, at.ratio(),
                                         PixelSurface::Colours{masks_.paper, masks_.ink}, at);
}

bool WebFigure::reopen(std::size_t ratioIndex) {
    std::unique_ptr<PixelCanvas> canvas = canvasAt(ratioIndex);
    if (!canvas->hasImage()) return false;
    keeping_.drawKeptOn(*canvas);
    keeping_.retarget(*canvas);
    canvas_ = std::move(canvas);
    ratioIndex_ = ratioIndex;
    return true;
}

bool WebFigure::roomForAPress() {
    const std::size_t calls = keeping_.kept().size() + kCallsPerPress;
    if (!roomFor(calls * sizeof(RecordingSurface::Call) + kPressHeap)) return false;
    keeping_.reserve(calls);
    return true;
}

Outcome WebFigure::press() {
    if (!roomForAPress()) return SurfaceFailure{Operation::Scale, Status::NoMemory};
    watched_.startPress();
    return runPlotScript(state_, watched_);
}

FigureDescription WebFigure::description() const {
    return describeFigure(keeping_.kept(), curves_);
}
