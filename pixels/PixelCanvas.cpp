// SPDX-License-Identifier: MIT
#include "pixels/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace {

// Paper all over; null when a side passes `maxSide` or the memory is refused.
std::unique_ptr<std::uint32_t[]> paperPixels(int width, int height, int maxSide,
                                             std::uint32_t paper) {
    // Zero or negative sides give null too. Checking the sides first bounds the product below: at
    // most 4096 × 4096 = 16,777,216 pixels for this canvas.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return nullptr;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // With nothrow a refused allocation gives null, which the constructor reports through
    // setHasImage, instead of an exception.
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    if (pixels) std::fill_n(pixels.get(), count, paper);
    return pixels;
}

}  // namespace

// The base is built first, so pixelWidth() and pixelHeight() are already known when pixels_ is
// allocated. Only the address of `masks` is kept, so it must outlive the canvas.
PixelCanvas::PixelCanvas(int areaWidth, int areaHeight, double devicePixelRatio, Colours colours,
                         TextMasks& masks)
    : PixelSurface(areaWidth, areaHeight, devicePixelRatio, colours),
      pixels_(paperPixels(pixelWidth(), pixelHeight(), kMaxSide, colours.paper)),
      masks_(&masks) {
    setHasImage(pixels_ != nullptr);
}

pixels::PixelRows PixelCanvas::writablePixels() {
    return {pixels_.get(), pixelWidth(), pixelWidth(), pixelHeight()};
}

void PixelCanvas::drawLargeCircle(double column, double row, double radius) {
    const double ratio = devicePixelRatio();
    const double pen = pixels::penWidth(ratio);
    // A dip's centre lies half a dip past its start: at ratio 2, column 3 is centred on pixel
    // coordinate 7.
    const double centreX = (column + 0.5) * ratio;
    const double centreY = (row + 0.5) * ratio;
    const double r = radius * ratio;
    const pixels::PixelRows rows = writablePixels();
    const std::uint32_t ink = colours().ink;
    // walkRing yields only pixels within the given width and height, so the write needs no bounds
    // check. plotCircle marks the surface changed itself.
    pixels::walkRing(centreX, centreY, r - 0.5 * pen, r + 0.5 * pen, rows.width, rows.height,
                     [&rows, ink](int x, int y) {
                         rows.at(x, y) = ink;
                     });
}
