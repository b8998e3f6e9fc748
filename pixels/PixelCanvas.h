// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "pixels/PixelSurface.h"
#include "pixels/TextMask.h"

// A pixel surface with pixels of its own, row by row with no padding, and
// the texts' masks from whoever made them: the figure's picture where there
// is no toolkit to hold an image.
class PixelCanvas final : public PixelSurface {
  public:
    // All paper. Without pixels when their memory is refused, or when a side
    // would pass kMaxSide.
    PixelCanvas(int areaWidth, int areaHeight, double devicePixelRatio, Colours colours,
                TextMasks& masks);
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;
    PixelCanvas(PixelCanvas&&) = delete;
    PixelCanvas& operator=(PixelCanvas&&) = delete;
    ~PixelCanvas() override = default;

    // The widest and tallest canvas, in device pixels, as for the picture's image.
    static constexpr int kMaxSide = 4096;

    // pixelWidth() × pixelHeight() pixels, 0xffRRGGBB; null without pixels.
    [[nodiscard]] const std::uint32_t* pixels() const { return pixels_.get(); }

  private:
    [[nodiscard]] pixels::PixelRows writablePixels() override;
    [[nodiscard]] TextMasks& masks() override { return *masks_; }
    // Walked as a ring one pen wide, row by row within the canvas.
    void drawLargeCircle(double column, double row, double radius) override;

    std::unique_ptr<std::uint32_t[]> pixels_;
    TextMasks* masks_;
};
