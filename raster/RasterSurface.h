// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include "pixels/PixelSurface.h"
#include "raster/TextMaskCache.h"

// A pixel surface whose pixels are a QImage it owns, its texts rendered in a
// Qt font; knows nothing of widgets. Points, lines and circles are crisp and
// written straight into the image memory; texts are antialiased.
// A surface whose image could not be had draws nothing: every operation
// fails with Status::NoMemory.
class RasterSurface final : public PixelSurface {
  public:
    // The widest and tallest backing image, in device pixels. 4096 is eleven
    // times the form's 369-dip picture: at that ratio the window is taller
    // than any screen (its 422 dips are 4,642 pixels), and the image takes
    // 64 MiB. A larger image is not allocated at all.
    static constexpr int kMaxImageSide = 4096;

    // `area` is the drawing area in dips; the image holds area * ratio device pixels.
    RasterSurface(QSize area, double devicePixelRatio, QColor paper, QColor ink, const QFont& font);
    RasterSurface(const RasterSurface&) = default;
    RasterSurface(RasterSurface&&) noexcept = default;
    RasterSurface& operator=(const RasterSurface&) = default;
    RasterSurface& operator=(RasterSurface&&) noexcept = default;
    ~RasterSurface() override = default;

    // The backing image in device pixels, with the device pixel ratio set,
    // as a copy that shares its memory: it keeps what it showed, for later
    // drawing detaches first. Null when the surface has no image.
    [[nodiscard]] QImage image() const {
        forgetPixels();
        return image_;
    }
    [[nodiscard]] QPointF currentPosition() const { return {positionX(), positionY()}; }
    // The dip a user point falls on (may lie outside the area).
    [[nodiscard]] QPoint pixelOf(double x, double y) const {
        const DipPoint dip = dipOf(x, y);
        return {dip.column, dip.row};
    }
    [[nodiscard]] QSize areaSize() const { return {areaWidth(), areaHeight()}; }
    // One line of the surface font, in dips.
    [[nodiscard]] double lineSpacing() { return texts_.lineSpacing(); }
    // Texts whose masks are ready.
    [[nodiscard]] std::size_t preparedTexts() const { return texts_.size(); }

  private:
    // The image memory, taken once a run of operations: again after the
    // image was handed out or the surface copied, the only ways its memory
    // comes to be shared, so that a copy held is detached from first.
    [[nodiscard]] pixels::PixelRows writablePixels() override;
    [[nodiscard]] TextMasks& masks() override { return texts_; }
    // Rare enough to pay for a painter; it clips what the area cannot show.
    void drawLargeCircle(double column, double row, double radius) override;

    QColor ink_;
    QImage image_;
    TextMaskCache texts_;
};
