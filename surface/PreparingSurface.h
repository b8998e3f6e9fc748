// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "surface/RasterSurface.h"
#include "surface/Surface.h"

// Takes a run of operations without drawing any: it has the raster surface
// make ready the text of every Print, and counts the operations. Every
// operation succeeds. Does not own the raster surface.
class PreparingSurface final : public Surface {
  public:
    explicit PreparingSurface(RasterSurface& raster) : raster_(&raster) {}

    Status Scale(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {
        return taken();
    }
    Status Line(float, float, float, float) override { return taken(); }
    Status PSet(float, float) override { return taken(); }
    Status Circle(float, float, float) override { return taken(); }
    Status Print(std::span<const PrintItem> items) override {
        raster_->prepareText(items);
        return taken();
    }

    [[nodiscard]] std::size_t operations() const { return operations_; }

  private:
    Status taken() {
        ++operations_;
        return Status::Ok;
    }

    RasterSurface* raster_;
    std::size_t operations_ = 0;
};
