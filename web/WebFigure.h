// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "description/FigureDescription.h"
#include "pixels/PixelCanvas.h"
#include "plot/Outcome.h"
#include "plot/PlotState.h"
#include "recording/KeepingSurface.h"
#include "web/MaskFile.h"
#include "web/WatchedSurface.h"

// The page's Picture1: a canvas at one of the ratios the masks were made for,
// the calls it took, kept to draw again at another ratio and to be told in
// words, and the plot state of the presses.
class WebFigure {
  public:
    // The calls one press draws, all of which are kept, as in the window.
    static constexpr std::size_t kCallsPerPress = 10074;

    // At the masks' ratio `ratioIndex`; without pixels when their memory is refused.
    WebFigure(MaskFile masks, std::size_t ratioIndex);

    // Draws what is kept again on a canvas at another of the ratios; false,
    // the old canvas kept, where there is no memory for the new one.
    [[nodiscard]] bool reopen(std::size_t ratioIndex);
    // One press. Memory it needs is made sure of first: without it the press
    // fails at its first operation, for want of memory, and draws nothing.
    [[nodiscard]] Outcome press();

    [[nodiscard]] const PixelCanvas& canvas() const { return *canvas_; }
    // What the pixels are written into; a fresh instance takes an old one's here.
    [[nodiscard]] std::uint32_t* pixelsForCopy() {
        return const_cast<std::uint32_t*>(canvas_->pixels());
    }
    [[nodiscard]] std::span<const RecordingSurface::Call> kept() const { return keeping_.kept(); }
    [[nodiscard]] FigureDescription description() const;
    [[nodiscard]] WatchedSurface& watched() { return watched_; }
    [[nodiscard]] const MaskFile& masks() const { return masks_; }
    [[nodiscard]] std::size_t ratioIndex() const { return ratioIndex_; }

  private:
    [[nodiscard]] std::unique_ptr<PixelCanvas> canvasAt(std::size_t ratioIndex);
    [[nodiscard]] bool roomForAPress();

    MaskFile masks_;
    std::size_t ratioIndex_;
    std::unique_ptr<PixelCanvas> canvas_;
    KeepingSurface keeping_;
    WatchedSurface watched_;
    PlotState state_;
    std::vector<NamedCurve> curves_;
};
