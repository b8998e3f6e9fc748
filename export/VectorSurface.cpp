// SPDX-License-Identifier: MIT
#include "export/VectorSurface.h"

#include <optional>

#include <QFontMetricsF>

#include "page/PageLimits.h"
#include "recording/NumberText.h"

using page::isFinite;

namespace {

// The ascent the raster's masks put the baseline at, measured on the same kind of device.
double ascentOf(const QFont& font) {
    const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetricsF(font, &device).ascent();
}

}  // namespace

VectorSurface::VectorSurface(QSize area, const QFont& font, VectorPage& page)
    : page_(&page),
      frame_(area.width(), area.height()),
      texts_(font, 1.0),
      ascent_(ascentOf(font)) {
    page_->frame(frame_);
}

Status VectorSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (!frame_.scale(x1, y1, x2, y2)) return Status::Failed;
    page_->frame(frame_);
    return Status::Ok;
}

Status VectorSurface::Line(float x1, float y1, float x2, float y2) {
    if (!isFinite(x1) || !isFinite(y1) || !isFinite(x2) || !isFinite(y2)) return Status::Failed;
    page_->line(x1, y1, x2, y2);
    return Status::Ok;
}

Status VectorSurface::PSet(float x, float y) {
    if (!isFinite(x) || !isFinite(y)) return Status::Failed;
    posX_ = x;
    posY_ = y;
    page_->point(x, y);
    return Status::Ok;
}

Status VectorSurface::Circle(float x, float y, float radius) {
    if (!isFinite(x) || !isFinite(y) || !isFinite(radius) || radius < 0.0f) return Status::Failed;
    posX_ = x;
    posY_ = y;
    page_->circle(x, y, radius);
    return Status::Ok;
}

// The text's box stands where the raster stamps it: its top-left corner on the
// position's dip, moved back into the area as far as needed.
Status VectorSurface::Print(std::span<const PrintItem> items) {
    line_.clear();
    appendPrintText(line_, items);
    if (const std::optional<page::Dip> corner = frame_.textCorner(posX_, posY_)) {
        const TextMask* mask = texts_.maskOf(line_);
        if (mask == nullptr) return Status::NoMemory;
        const page::Dip at = frame_.textInside(*corner, {mask->width, mask->height});
        page_->text({line_, static_cast<double>(at.column), static_cast<double>(at.row),
                     mask->width, mask->height, at.row + ascent_});
    }
    posY_ = frame_.lineBelow(posY_, texts_.lineSpacing());
    return Status::Ok;
}
