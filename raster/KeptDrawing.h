// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include <QColor>
#include <QFont>
#include <QSize>

#include "recording/KeepingSurface.h"
#include "raster/RasterSurface.h"

// The picture's drawing apart from any widget: a raster surface, and every
// call it took, kept, so that all of it can be drawn again crisp in a new
// image at another pixel ratio or in other colours and font.
class KeptDrawing {
  public:
    // How a blank image looks: its pixel ratio, paper, ink and font.
    struct Look {
        double ratio;
        QColor paper;
        QColor ink;
        QFont font;
    };

    KeptDrawing(QSize area, const Look& look);
    KeptDrawing(const KeptDrawing&) = delete;
    KeptDrawing& operator=(const KeptDrawing&) = delete;
    ~KeptDrawing() = default;

    // What drawing goes to: the raster surface, which keeps what it took.
    [[nodiscard]] Surface& surface() { return keeping_; }
    [[nodiscard]] const RasterSurface& raster() const { return raster_; }
    // Every call kept, in order, repeats left out; only ever grows.
    [[nodiscard]] std::span<const RecordingSurface::Call> calls() const { return keeping_.kept(); }
    [[nodiscard]] std::size_t keptCapacity() const { return keeping_.capacity(); }

    // Room for `count` calls in all, so that keeping that many moves nothing.
    void reserve(std::size_t count) { keeping_.reserve(count); }
    // Whether any pixel changed since the last call.
    [[nodiscard]] bool takeChanged() { return raster_.takeChanged(); }
    // Renders, drawing nothing, the texts that `rehearse` prints on the surface it is given.
    void prepareTexts(const std::function<void(Surface&)>& rehearse);
    // Writes to the room reserved for the calls, drawing and keeping
    // nothing: never touched until now, it is mapped before the first
    // drawing needs it.
    void touchMemory() { keeping_.touchRoom(); }
    // Draws what is kept again on a blank image of this look; later drawing goes there.
    void redraw(const Look& look);

  private:
    RasterSurface raster_;
    KeepingSurface keeping_;
};
