// SPDX-License-Identifier: MIT
#include "pixels/PixelSurface.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "page/PageLimits.h"
#include "recording/NumberText.h"

using page::isFinite;

namespace {

// Larger circles are left to the owner of the pixels rather than walked pixel by pixel.
constexpr double kMaxWalkedRadius = 65536.0;

int roundToInt(double v) {
    return static_cast<int>(std::round(v));
}

// std::round of a value in (-0.5, 2^31), without the library call a press
// would make twenty thousand times: truncated, then up from a half.
int nearestIndex(double v) {
    const int whole = static_cast<int>(v);
    return whole + (v - whole >= 0.5 ? 1 : 0);
}

// Where each dip begins in device pixels, for `dips` dips and one past them.
std::vector<int> dipStarts(int dips, double ratio) {
    std::vector<int> start(static_cast<std::size_t>(dips) + 1);
    for (int i = 0; i <= dips; ++i) {
        start[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(i * ratio));
    }
    return start;
}

}  // namespace

PixelSurface::PixelSurface(int areaWidth, int areaHeight, double devicePixelRatio, Colours colours)
    : frame_(areaWidth, areaHeight),
      width_(frame_.width()),
      height_(frame_.height()),
      ratio_(devicePixelRatio > 0.0 ? devicePixelRatio : 1.0),
      colours_(colours),
      columnStart_(dipStarts(width_, ratio_)),
      rowStart_(dipStarts(height_, ratio_)),
      onePixelPerDip_(ratio_ == 1.0),
      wholeRatio_(ratio_ == std::floor(ratio_)),
      pen_(pixels::penWidth(ratio_)),
      textInk_(colours.paper, colours.ink),
      columnLimit_(width_ - 0.5),
      rowLimit_(height_ - 0.5) {}

PixelSurface::DipPoint PixelSurface::dipOf(double x, double y) const {
    auto bounded = [](double v) {
        return roundToInt(std::clamp(v, -1.0e9, 1.0e9));
    };
    return {bounded(column(x)), bounded(row(y))};
}

// A dip of several device pixels, from the tables.
void PixelSurface::plotScaled(std::uint32_t* bits, int col, int row) {
    const auto c = static_cast<std::size_t>(col);
    const auto r = static_cast<std::size_t>(row);
    for (int y = rowStart_[r]; y < rowStart_[r + 1]; ++y) {
        for (int x = columnStart_[c]; x < columnStart_[c + 1]; ++x) {
            const std::ptrdiff_t at = y * stride() + x;
            if (bits[at] == colours_.ink) continue;
            bits[at] = colours_.ink;
            changed_ = true;
        }
    }
}

Status PixelSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (!hasImage()) return Status::NoMemory;
    return frame_.scale(x1, y1, x2, y2) ? Status::Ok : Status::Failed;
}

Status PixelSurface::PSet(float x, float y) {
    if (!hasImage()) return Status::NoMemory;
    if (!isFinite(x) || !isFinite(y)) return Status::Failed;
    posX_ = x;
    posY_ = y;
    // Exactly the points that round into the area; most of the cubic lies above or below it.
    const double r = row(y);
    if (!(r > -0.5 && r < rowLimit_)) return Status::Ok;
    const double c = column(x);
    if (!(c > -0.5 && c < columnLimit_)) return Status::Ok;
    if (wholeRatio_) {
        plot(pixels(), nearestIndex(c), nearestIndex(r));
    } else {
        // Where the point falls between dips, so that a curve of points stays
        // smooth and unbroken where dips are two pixels apart.
        inkPen(pixels(), penAt(c), penAt(r));
    }
    return Status::Ok;
}

Status PixelSurface::Line(float x1, float y1, float x2, float y2) {
    if (!hasImage()) return Status::NoMemory;
    if (!isFinite(x1) || !isFinite(y1) || !isFinite(x2) || !isFinite(y2)) return Status::Failed;
    plotLine(column(x1), row(y1), column(x2), row(y2));
    return Status::Ok;
}

// Between the rounded end points, both included.
void PixelSurface::plotLine(double c1, double r1, double c2, double r2) {
    // One dip beyond each edge: an end that rounds into the area stays where it is.
    const pixels::ClipBox box{-1.0, -1.0, static_cast<double>(width_),
                              static_cast<double>(height_)};
    auto inside = [&box](double c, double r) {
        return c >= box.xmin && c <= box.xmax && r >= box.ymin && r <= box.ymax;
    };
    // Only segments that leave the box are cut, so the others keep their exact ends.
    if (!(inside(c1, r1) && inside(c2, r2)) && !pixels::clipSegment(c1, r1, c2, r2, box)) return;
    if (!wholeRatio_) {
        penLine(roundToInt(c1), roundToInt(r1), roundToInt(c2), roundToInt(r2));
        return;
    }
    std::uint32_t* bits = pixels();
    pixels::walkLine(roundToInt(c1), roundToInt(r1), roundToInt(c2), roundToInt(r2),
                     [this, bits](int c, int r) {
                         if (inArea(c, r)) plot(bits, c, r);
                     });
}

// The pen walked in device pixels between the pen positions of the two end
// dips: a line along a row or a column is pen_ pixels across, whatever dips
// it falls on. Dips beyond the area's edge add nothing.
void PixelSurface::penLine(int c1, int r1, int c2, int r2) {
    auto intoArea = [](int& dip, int size) {
        dip = std::clamp(dip, 0, size - 1);
    };
    // The walk only went one dip past an edge; a line along that edge is outside.
    if ((r1 < 0 && r2 < 0) || (r1 >= height_ && r2 >= height_) || (c1 < 0 && c2 < 0) ||
        (c1 >= width_ && c2 >= width_)) {
        return;
    }
    intoArea(c1, width_);
    intoArea(c2, width_);
    intoArea(r1, height_);
    intoArea(r2, height_);
    std::uint32_t* bits = pixels();
    pixels::walkLine(penAt(c1), penAt(r1), penAt(c2), penAt(r2), [this, bits](int x, int y) {
        inkPen(bits, x, y);
    });
}

void PixelSurface::inkPen(std::uint32_t* bits, int x, int y) {
    const int right = std::min(x + pen_, rows_.rows.width);
    const int bottom = std::min(y + pen_, rows_.rows.height);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int col = std::max(x, 0); col < right; ++col) {
            const std::ptrdiff_t at = row * stride() + col;
            if (bits[at] == colours_.ink) continue;
            bits[at] = colours_.ink;
            changed_ = true;
        }
    }
}

// A ring pen_ pixels wide. Its centre is where a point's pen would be
// centred and its radius a whole number of pixels, so that it is pen_
// pixels across wherever it crosses a row or a column through the centre.
void PixelSurface::penRing(double cx, double cy, double radius) {
    const double centreX = penAt(cx) + 0.5 * pen_;
    const double centreY = penAt(cy) + 0.5 * pen_;
    const double r = std::round(radius * ratio_);
    std::uint32_t* bits = pixels();
    pixels::walkRing(centreX, centreY, r - 0.5 * pen_, r + 0.5 * pen_, rows_.rows.width,
                     rows_.rows.height, [this, bits](int x, int y) {
                         std::uint32_t& pixel = bits[y * stride() + x];
                         if (pixel == colours_.ink) return;
                         pixel = colours_.ink;
                         changed_ = true;
                     });
}

Status PixelSurface::Circle(float x, float y, float radius) {
    if (!hasImage()) return Status::NoMemory;
    if (!isFinite(x) || !isFinite(y) || !isFinite(radius) || radius < 0.0f) return Status::Failed;
    posX_ = x;
    posY_ = y;
    plotCircle(column(x), row(y), frame_.radius(radius));
    return Status::Ok;
}

void PixelSurface::plotCircle(double cx, double cy, double radius) {
    if (cx + radius < -0.5 || cx - radius > width_ - 0.5 || cy + radius < -0.5 ||
        cy - radius > height_ - 0.5) {
        return;
    }
    if (radius > kMaxWalkedRadius) {
        // The pixels are written behind this surface's back: taken again next time.
        forgetPixels();
        drawLargeCircle(cx, cy, radius);
        // Where it crosses the area is not worked out: as if all of it changed.
        changed_ = true;
        return;
    }
    if (!wholeRatio_) {
        penRing(cx, cy, radius);
        return;
    }
    // The bounds above keep every value small.
    std::uint32_t* bits = pixels();
    pixels::walkCircle(roundToInt(cx), roundToInt(cy), roundToInt(radius),
                       [this, bits](int c, int r) {
                           if (inArea(c, r)) plot(bits, c, r);
                       });
}

void PixelSurface::setLine(std::span<const PrintItem> items) {
    line_.clear();
    appendPrintText(line_, items);
}

void PixelSurface::prepareText(std::span<const PrintItem> items) {
    setLine(items);
    static_cast<void>(masks().maskOf(line_));
    static_cast<void>(masks().lineSpacing());
}

// The current position is always finite: PSet and Circle refuse anything else.
Status PixelSurface::Print(std::span<const PrintItem> items) {
    if (!hasImage()) return Status::NoMemory;
    setLine(items);

    if (const std::optional<page::Dip> corner = frame_.textCorner(posX_, posY_)) {
        const TextMask* mask = masks().maskOf(line_);
        if (mask == nullptr) return Status::NoMemory;
        const page::Dip at = frame_.textInside(*corner, {mask->width, mask->height});
        std::uint32_t* bits = pixels();
        const pixels::PixelRows rows{bits, stride(), rows_.rows.width, rows_.rows.height};
        if (textInk_.stamp(rows, *mask, static_cast<int>(std::lround(at.column * ratio_)),
                           static_cast<int>(std::lround(at.row * ratio_)))) {
            changed_ = true;
        }
    }

    // The line ends: back to this Print's x, one line of the font further down.
    posY_ = frame_.lineBelow(posY_, masks().lineSpacing());
    return Status::Ok;
}
