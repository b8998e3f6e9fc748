// SPDX-License-Identifier: MIT
#include "surface/KeptDrawing.h"

namespace {

RasterSurface blankSurface(QSize area, const KeptDrawing::Look& look) {
    return {area, look.ratio, look.paper, look.ink, look.font};
}

}  // namespace

KeptDrawing::KeptDrawing(QSize area, const Look& look)
    : raster_(blankSurface(area, look)), keeping_(raster_) {}

void KeptDrawing::redraw(const Look& look) {
    // Assigned in place, so `keeping_` still draws on the same object. The replay goes straight to
    // `raster_` and adds nothing to what is kept.
    raster_ = blankSurface(raster_.areaSize(), look);
    keeping_.drawKeptOn(raster_);
}
