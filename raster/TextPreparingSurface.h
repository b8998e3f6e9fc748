// SPDX-License-Identifier: MIT
#pragma once

#include "raster/RasterSurface.h"
#include "drawing/Surface.h"

// Takes a run of operations without drawing any: it has the raster surface
// make ready the text of every Print. Every operation succeeds. Does not own
// the raster surface.
class TextPreparingSurface final : public Surface {
  public:
    explicit TextPreparingSurface(RasterSurface& raster) : raster_(&raster) {}

    Status Scale(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {
        return Status::Ok;
    }
    Status Line(float, float, float, float) override { return Status::Ok; }
    Status PSet(float, float) override { return Status::Ok; }
    Status Circle(float, float, float) override { return Status::Ok; }
    Status Print(std::span<const PrintItem> items) override {
        raster_->prepareText(items);
        return Status::Ok;
    }

  private:
    RasterSurface* raster_;
};
