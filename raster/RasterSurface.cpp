// SPDX-License-Identifier: MIT
#include "raster/RasterSurface.h"

#include <cstdint>

#include <QPainter>

namespace {

// The backing image: device pixels, the ratio set, all paper. Null when it
// would pass the cap or its memory is refused; QImage reports that by being null.
QImage paperImage(int width, int height, double ratio, QColor paper) {
    if (width > RasterSurface::kMaxImageSide || height > RasterSurface::kMaxImageSide) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    image.fill(paper);
    return image;
}

}  // namespace

RasterSurface::RasterSurface(QSize area, double devicePixelRatio, QColor paper, QColor ink,
                             const QFont& font)
    : PixelSurface(area.width(), area.height(), devicePixelRatio, {paper.rgb(), ink.rgb()}),
      ink_(ink),
      image_(paperImage(pixelWidth(), pixelHeight(), this->devicePixelRatio(), paper)),
      texts_(font, this->devicePixelRatio()) {
    setHasImage(!image_.isNull());
}

pixels::PixelRows RasterSurface::writablePixels() {
    return {reinterpret_cast<std::uint32_t*>(image_.bits()),
            image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)),
            image_.width(), image_.height()};
}

void RasterSurface::drawLargeCircle(double column, double row, double radius) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ink_, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(column + 0.5, row + 0.5), radius, radius);
}
