// SPDX-License-Identifier: MIT
#include "surface/RasterSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "surface/NumberText.h"

namespace {

// Beyond this many dips from the area a point cannot touch it, and any value
// inside it still fits an int.
constexpr double kFarAway = 1.0e6;
// Larger circles are left to QPainter rather than walked pixel by pixel.
constexpr double kMaxWalkedRadius = 65536.0;

bool isFinite(double v) {
    return std::isfinite(v);
}

int roundToInt(double v) {
    return static_cast<int>(std::round(v));
}

// A mapped coordinate split into its integer part and the fraction left over,
// both exact while |v| < kFarAway.
struct Split {
    std::int64_t whole;
    double fraction;
};

Split split(double v) {
    const auto whole = static_cast<std::int64_t>(v);
    return {whole, v - static_cast<double>(whole)};
}

// Far enough from a half that a few ulps cannot carry the fraction across it:
// the fast product and the exact quotient then round alike.
constexpr double kEdgeMargin = 1.0e-7;

bool nearHalf(double fraction) {
    return std::abs(std::abs(fraction) - 0.5) < kEdgeMargin;
}

// std::round of the split value: halves away from zero.
std::int64_t nearest(Split s) {
    return s.whole + (s.fraction >= 0.5 ? 1 : 0) - (s.fraction <= -0.5 ? 1 : 0);
}

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// Clips the segment to [xmin, xmax] x [ymin, ymax] (Cohen-Sutherland, which
// puts a clipped end exactly on the edge); false when nothing of it is left.
bool clip(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
          double ymax) {
    enum : unsigned { Left = 1, Right = 2, Above = 4, Below = 8 };
    auto code = [&](double x, double y) {
        return (x < xmin ? Left : 0u) | (x > xmax ? Right : 0u) | (y < ymin ? Above : 0u) |
               (y > ymax ? Below : 0u);
    };
    for (int round = 0; round < 8; ++round) {
        const unsigned c1 = code(x1, y1);
        const unsigned c2 = code(x2, y2);
        if ((c1 | c2) == 0) return true;
        if ((c1 & c2) != 0) return false;
        const unsigned out = c1 != 0 ? c1 : c2;
        double x = 0.0;
        double y = 0.0;
        if ((out & Above) != 0) {
            x = x1 + (x2 - x1) * ((ymin - y1) / (y2 - y1));
            y = ymin;
        } else if ((out & Below) != 0) {
            x = x1 + (x2 - x1) * ((ymax - y1) / (y2 - y1));
            y = ymax;
        } else if ((out & Left) != 0) {
            y = y1 + (y2 - y1) * ((xmin - x1) / (x2 - x1));
            x = xmin;
        } else {
            y = y1 + (y2 - y1) * ((xmax - x1) / (x2 - x1));
            x = xmax;
        }
        if (out == c1) {
            x1 = x;
            y1 = y;
        } else {
            x2 = x;
            y2 = y;
        }
    }
    return false;
}

// Each channel moves towards the colour the coverage asks for and never
// back, so a text printed twice over itself looks as it did after once.
inline std::uint32_t towardsInk(std::uint32_t pixel, std::uint32_t wanted, std::uint32_t ink,
                                std::uint32_t paper) {
    std::uint32_t result = 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t d = channel(pixel, shift);
        const std::uint32_t want = channel(wanted, shift);
        const std::uint32_t keep =
            channel(ink, shift) < channel(paper, shift) ? std::min(d, want) : std::max(d, want);
        result |= keep << shift;
    }
    return result;
}

}  // namespace

RasterSurface::RasterSurface(QSize area, double devicePixelRatio, QColor paper, QColor ink,
                             const QFont& font)
    : width_(std::max(area.width(), 1)),
      height_(std::max(area.height(), 1)),
      ratio_(devicePixelRatio > 0.0 ? devicePixelRatio : 1.0),
      paper_(paper),
      ink_(ink),
      font_(font),
      onePixelPerDip_(ratio_ == 1.0),
      paperPixel_(paper.rgb()),
      inkPixel_(ink.rgb()),
      x2_(width_ - 1),
      y2_(height_ - 1) {
    auto starts = [this](int dips) {
        std::vector<int> start(static_cast<std::size_t>(dips) + 1);
        for (int i = 0; i <= dips; ++i) {
            start[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(i * ratio_));
        }
        return start;
    };
    columnStart_ = starts(width_);
    rowStart_ = starts(height_);
    image_ = QImage(columnStart_.back(), rowStart_.back(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(paper_);
    setFactors();
    for (std::uint32_t a = 0; a < coverageColour_.size(); ++a) {
        std::uint32_t colour = 0xff000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t p = channel(paperPixel_, shift);
            const std::uint32_t i = channel(inkPixel_, shift);
            colour |= ((p * (255 - a) + i * a + 127) / 255) << shift;
        }
        coverageColour_[a] = colour;
    }
    lineHeight_ = QFontMetricsF(font_, &image_).lineSpacing();
    textCache_.reserve(kTextCacheSize);
}

QPoint RasterSurface::pixelOf(double x, double y) const {
    auto bounded = [](double v) {
        return roundToInt(std::clamp(v, -1.0e9, 1.0e9));
    };
    return {bounded(column(x)), bounded(row(y))};
}

const QImage& RasterSurface::image() {
    access_.bits = nullptr;
    return image_;
}

void RasterSurface::setFactors() {
    columnFactor_ = (width_ - 1) / (x2_ - x1_);
    rowFactor_ = (height_ - 1) / (y2_ - y1_);
}

void RasterSurface::attachPixels() {
    access_.bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    access_.stride = image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
}

// A dip of several device pixels, from the tables.
void RasterSurface::plotScaled(int col, int row) {
    std::uint32_t* bits = pixels();
    const auto c = static_cast<std::size_t>(col);
    const auto r = static_cast<std::size_t>(row);
    for (int dy = rowStart_[r]; dy < rowStart_[r + 1]; ++dy) {
        std::uint32_t* line = bits + dy * access_.stride;
        for (int dx = columnStart_[c]; dx < columnStart_[c + 1]; ++dx) {
            line[dx] = inkPixel_;
        }
    }
}

Status RasterSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (x1 == x2 || y1 == y2) return Status::Failed;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    setFactors();
    return Status::Ok;
}

Status RasterSurface::PSet(float x, float y) {
    if (!isFinite(x) || !isFinite(y)) return Status::Failed;
    posX_ = x;
    posY_ = y;
    // A product instead of a quotient. Far off, both lie off the area; a
    // point within a hair of a pixel edge, where the two could round apart,
    // is mapped the exact way.
    const double c = (x - x1_) * columnFactor_;
    const double r = (y - y1_) * rowFactor_;
    // Most of the cubic lies beyond the area; a point a whole pixel outside
    // it cannot round into it either way.
    if (!(c > -1.0 && c < width_ && r > -1.0 && r < height_)) return Status::Ok;
    const Split cs = split(c);
    const Split rs = split(r);
    if (nearHalf(cs.fraction) || nearHalf(rs.fraction)) [[unlikely]] {
        plotExactly(x, y);
        return Status::Ok;
    }
    const std::int64_t col = nearest(cs);
    const std::int64_t rw = nearest(rs);
    if (col >= 0 && col < width_ && rw >= 0 && rw < height_) {
        plot(static_cast<int>(col), static_cast<int>(rw));
    }
    return Status::Ok;
}

void RasterSurface::plotExactly(double x, double y) {
    const double c = std::round(column(x));
    const double r = std::round(row(y));
    if (c >= 0.0 && c < width_ && r >= 0.0 && r < height_) {
        plot(static_cast<int>(c), static_cast<int>(r));
    }
}

Status RasterSurface::Line(float x1, float y1, float x2, float y2) {
    if (!isFinite(x1) || !isFinite(y1) || !isFinite(x2) || !isFinite(y2)) return Status::Failed;
    plotLine(column(x1), row(y1), column(x2), row(y2));
    return Status::Ok;
}

// Bresenham between the rounded end points, both included.
void RasterSurface::plotLine(double c1, double r1, double c2, double r2) {
    const double xmin = -1.0;
    const double ymin = -1.0;
    const double xmax = width_;
    const double ymax = height_;
    auto inside = [&](double c, double r) {
        return c >= xmin && c <= xmax && r >= ymin && r <= ymax;
    };
    // Only segments that leave the area are clipped, so the others keep their exact ends.
    if (!(inside(c1, r1) && inside(c2, r2)) && !clip(c1, r1, c2, r2, xmin, ymin, xmax, ymax)) {
        return;
    }
    int x = roundToInt(c1);
    int y = roundToInt(r1);
    const int xEnd = roundToInt(c2);
    const int yEnd = roundToInt(r2);
    const int dx = std::abs(xEnd - x);
    const int dy = -std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1;
    const int sy = y < yEnd ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) plot(x, y);
        if (x == xEnd && y == yEnd) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

Status RasterSurface::Circle(float x, float y, float radius) {
    if (!isFinite(x) || !isFinite(y) || !isFinite(radius) || radius < 0.0f) return Status::Failed;
    posX_ = x;
    posY_ = y;
    plotCircle(column(x), row(y), radius / std::abs(x2_ - x1_) * (width_ - 1));
    return Status::Ok;
}

void RasterSurface::plotCircle(double cx, double cy, double radius) {
    if (cx + radius < -0.5 || cx - radius > width_ - 0.5 || cy + radius < -0.5 ||
        cy - radius > height_ - 0.5) {
        return;
    }
    if (radius > kMaxWalkedRadius) {
        // Rare enough to pay for a painter; it clips what the area cannot show.
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(ink_, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(cx + 0.5, cy + 0.5), radius, radius);
        return;
    }
    // Midpoint circle; the bounds above keep every value small.
    const int icx = roundToInt(cx);
    const int icy = roundToInt(cy);
    const int r = roundToInt(radius);
    auto put = [this](int c, int rw) {
        if (c >= 0 && c < width_ && rw >= 0 && rw < height_) plot(c, rw);
    };
    int px = r;
    int py = 0;
    int err = 1 - r;
    while (px >= py) {
        put(icx + px, icy + py);
        put(icx + py, icy + px);
        put(icx - py, icy + px);
        put(icx - px, icy + py);
        put(icx - px, icy - py);
        put(icx - py, icy - px);
        put(icx + py, icy - px);
        put(icx + px, icy - py);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
}

Status RasterSurface::Print(std::span<const PrintItem> items) {
    if (!isFinite(posX_) || !isFinite(posY_)) return Status::Failed;

    // The line is built on the stack; only an unusually long one needs the heap.
    std::array<char, 256> buffer{};
    std::size_t length = 0;
    bool fits = true;
    auto append = [&](std::string_view part) {
        if (length + part.size() > buffer.size()) {
            fits = false;
            return;
        }
        std::copy(part.begin(), part.end(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        length += part.size();
    };
    writePrintText(items, append);
    std::string longLine;
    std::string_view text(buffer.data(), length);
    if (!fits) {
        appendPrintText(longLine, items);
        text = longLine;
    }

    const double c = std::round(column(posX_));
    const double r = std::round(row(posY_));
    if (std::abs(c) < kFarAway && std::abs(r) < kFarAway) {
        const CachedText& cached = cachedText(text);
        int left = static_cast<int>(c);
        int top = static_cast<int>(r);
        // Shifted back into the area, so labels at the right and bottom edges stay readable.
        if (left + cached.width > width_) left = std::max(0, width_ - cached.width);
        if (top + cached.height > height_) top = std::max(0, height_ - cached.height);
        blitText(cached, left, top);
    }

    // The line ends: back to this Print's x, one line of the font further down.
    posY_ += lineHeight_ * (y2_ - y1_) / (height_ - 1);
    return Status::Ok;
}

const RasterSurface::CachedText& RasterSurface::cachedText(std::string_view text) {
    for (const CachedText& entry : textCache_) {
        if (entry.text == text) return entry;
    }

    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF metrics(font_, &image_);
    CachedText entry;
    entry.text = std::string(text);
    entry.width = static_cast<int>(std::ceil(
        std::max(metrics.horizontalAdvance(string), metrics.boundingRect(string).right())));
    entry.height = static_cast<int>(std::ceil(metrics.height()));
    entry.width = std::max(entry.width, 1);
    entry.height = std::max(entry.height, 1);

    QImage mask(static_cast<int>(std::ceil(entry.width * ratio_)),
                static_cast<int>(std::ceil(entry.height * ratio_)),
                QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio_);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0.0, metrics.ascent()), string);
    }
    entry.mask = mask.convertToFormat(QImage::Format_Alpha8);
    for (int my = 0; my < entry.mask.height(); ++my) {
        const uchar* coverage = entry.mask.constScanLine(my);
        for (int mx = 0; mx < entry.mask.width(); ++mx) {
            if (coverage[mx] != 0) {
                entry.covered.push_back(
                    {static_cast<std::uint16_t>(mx), static_cast<std::uint16_t>(my), coverage[mx]});
            }
        }
    }

    if (textCache_.size() < kTextCacheSize) {
        textCache_.push_back(std::move(entry));
        return textCache_.back();
    }
    CachedText& slot = textCache_[nextEviction_];
    nextEviction_ = (nextEviction_ + 1) % kTextCacheSize;
    slot = std::move(entry);
    return slot;
}

// The text's covered pixels, clipped to the image, each moved towards ink.
void RasterSurface::blitText(const CachedText& text, int left, int top) {
    const QImage& mask = text.mask;
    const int x0 = static_cast<int>(std::lround(left * ratio_));
    const int y0 = static_cast<int>(std::lround(top * ratio_));
    const int xBegin = std::max(0, -x0);
    const int yBegin = std::max(0, -y0);
    const int xEnd = std::min(mask.width(), image_.width() - x0);
    const int yEnd = std::min(mask.height(), image_.height() - y0);
    if (xBegin >= xEnd || yBegin >= yEnd) return;

    std::uint32_t* bits = pixels();
    if (xBegin == 0 && yBegin == 0 && xEnd == mask.width() && yEnd == mask.height()) {
        // The whole text is inside: only its covered pixels need a visit.
        std::uint32_t* origin = bits + y0 * access_.stride + x0;
        for (const Covered& c : text.covered) {
            std::uint32_t& dest = origin[c.y * access_.stride + c.x];
            dest = towardsInk(dest, coverageColour_[c.coverage], inkPixel_, paperPixel_);
        }
        return;
    }
    for (int my = yBegin; my < yEnd; ++my) {
        const uchar* coverage = mask.constScanLine(my);
        std::uint32_t* line = bits + (y0 + my) * access_.stride;
        for (int mx = xBegin; mx < xEnd; ++mx) {
            if (coverage[mx] == 0) continue;
            std::uint32_t& dest = line[x0 + mx];
            dest = towardsInk(dest, coverageColour_[coverage[mx]], inkPixel_, paperPixel_);
        }
    }
}
