// SPDX-License-Identifier: MIT
#include "raster/KeptDrawing.h"

#include <new>

#include "drawing/FloatingPointEnvironment.h"
#include "raster/TextPreparingSurface.h"

namespace {

RasterSurface blankSurface(QSize area, const KeptDrawing::Look& look) {
    return {area, look.ratio, look.paper, look.ink, look.font};
}

}  // namespace

KeptDrawing::KeptDrawing(QSize area, const Look& look)
    : raster_(blankSurface(area, look)), keeping_(raster_) {}

void KeptDrawing::prepareTexts(const std::function<void(Surface&)>& rehearse) {
    // Without an image a press fails at once; it prints nothing.
    if (!raster_.hasImage()) return;
    try {
        TextPreparingSurface rehearsal(raster_);
        rehearse(rehearsal);
    } catch (const std::bad_alloc&) {
        // Left for the press, which tells the user when the memory is still not there.
    }
}

void KeptDrawing::redraw(const Look& look) {
    // The new image's size and pixels as a clean run makes them, whatever modes the caller left.
    const FloatingPointEnvironment ieee;
    raster_ = blankSurface(raster_.areaSize(), look);
    keeping_.drawKeptOn(raster_);
}
