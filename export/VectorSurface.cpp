// SPDX-License-Identifier: MIT
#include "export/VectorSurface.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "recording/NumberText.h"
#include "page/PageLimits.h"

using page::isFinite;
using page::kFarAway;
using page::kMinSide;

namespace {

// The ascent the raster's masks put the baseline at, measured on the same kind of device.
double ascentOf(const QFont& font) {
    const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetricsF(font, &device).ascent();
}

}  // namespace

VectorSurface::VectorSurface(QSize area, const QFont& font, VectorPage& page)
    : page_(&page), texts_(font, 1.0), ascent_(ascentOf(font)) {
    frame_.width = std::max(area.width(), kMinSide);
    frame_.height = std::max(area.height(), kMinSide);
    // Before any Scale one unit is one dip.
    frame_.x2 = frame_.width - 1;
    frame_.y2 = frame_.height - 1;
    page_->frame(frame_);
}

Status VectorSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (x1 == x2 || y1 == y2) return Status::Failed;
    frame_.x1 = x1;
    frame_.y1 = y1;
    frame_.x2 = x2;
    frame_.y2 = y2;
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
    const double c = std::round(frame_.column(posX_));
    const double r = std::round(frame_.row(posY_));
    if (std::abs(c) < kFarAway && std::abs(r) < kFarAway) {
        const TextMask* mask = texts_.maskOf(line_);
        if (mask == nullptr) return Status::NoMemory;
        double left = c;
        double top = r;
        if (left + mask->width > frame_.width) left = std::max(0, frame_.width - mask->width);
        if (top + mask->height > frame_.height) top = std::max(0, frame_.height - mask->height);
        page_->text({line_, left, top, mask->width, mask->height, top + ascent_});
    }
    posY_ += texts_.lineSpacing() * (frame_.y2 - frame_.y1) / (frame_.height - 1);
    return Status::Ok;
}
