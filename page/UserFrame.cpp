// SPDX-License-Identifier: MIT
#include "page/UserFrame.h"

#include <algorithm>
#include <cmath>

#include "page/PageLimits.h"

namespace page {

// Sides are raised to kMinSide first, so lastColumn_ and lastRow_ are at least 1 and can be
// divided by. With each span equal to its last index, column(x) gives x back until a Scale.
UserFrame::UserFrame(int width, int height)
    : width_(std::max(width, kMinSide)),
      height_(std::max(height, kMinSide)),
      xSpan_(width_ - 1),
      ySpan_(height_ - 1),
      lastColumn_(width_ - 1),
      lastRow_(height_ - 1) {}

bool UserFrame::scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (x1 == x2 || y1 == y2) return false;
    x1_ = x1;
    y1_ = y1;
    // The spans keep their sign: y1 = 10, y2 = 0 gives -10, and y then grows upwards.
    xSpan_ = static_cast<double>(x2) - x1;
    ySpan_ = static_cast<double>(y2) - y1;
    return true;
}

double UserFrame::radius(double userRadius) const {
    return userRadius / std::abs(xSpan_) * lastColumn_;
}

std::optional<Dip> UserFrame::textCorner(double x, double y) const {
    const double c = std::round(column(x));
    const double r = std::round(row(y));
    // Negated so that a NaN is refused too; it also keeps the casts below within int's range.
    if (!(std::abs(c) < kFarAway && std::abs(r) < kFarAway)) return std::nullopt;
    return Dip{static_cast<int>(c), static_cast<int>(r)};
}

Dip UserFrame::textInside(Dip corner, TextSize size) const {
    auto inside = [](int start, int length, int side) {
        // On a side of 369, a length of 50 starting at 340 moves to 319; one of 400 goes to 0.
        return start + length > side ? std::max(0, side - length) : start;
    };
    return {inside(corner.column, size.width, width_), inside(corner.row, size.height, height_)};
}

double UserFrame::lineBelow(double y, double lineSpacing) const {
    return y + lineSpacing * ySpan_ / lastRow_;
}

}  // namespace page
