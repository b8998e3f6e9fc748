// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QFont>
#include <QImage>
#include <QSize>

#include "drawing/Surface.h"
#include "raster/TextMaskCache.h"

// Where user coordinates fall in dips, as the raster surface maps them: the
// user corners (x1, y1) and (x2, y2) are the centres of the corner dips.
struct UserFrame {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 1.0;
    double y2 = 1.0;
    int width = 2;
    int height = 2;

    // Dips per user unit, signed: negative where y grows upwards.
    [[nodiscard]] double xScale() const { return (width - 1) / (x2 - x1); }
    [[nodiscard]] double yScale() const { return (height - 1) / (y2 - y1); }
    // The column and row a user point falls on, unrounded, computed as the raster does.
    [[nodiscard]] double column(double x) const { return (x - x1) / (x2 - x1) * (width - 1); }
    [[nodiscard]] double row(double y) const { return (y - y1) / (y2 - y1) * (height - 1); }
    // The point in dip space: the centre of the dip it falls on.
    [[nodiscard]] double dipX(double x) const { return column(x) + 0.5; }
    [[nodiscard]] double dipY(double y) const { return row(y) + 0.5; }
};

// One printed line, placed as the raster surface places it: its box's top-left
// corner, size and baseline, in dips.
struct PlacedText {
    std::string_view text;
    double left;
    double top;
    int width;
    int height;
    double baseline;
};

// What a vector file is made of: the operations with the very values they
// were handed, in the frame of the latest Scale, and texts already placed.
// Lines, circles and the points' squares are one dip wide.
class VectorPage {
  public:
    virtual ~VectorPage() = default;
    virtual void frame(const UserFrame& frame) = 0;
    virtual void line(float x1, float y1, float x2, float y2) = 0;
    virtual void point(float x, float y) = 0;
    virtual void circle(float x, float y, float radius) = 0;
    virtual void text(const PlacedText& text) = 0;

  protected:
    VectorPage() = default;
    VectorPage(const VectorPage&) = default;
    VectorPage& operator=(const VectorPage&) = default;
};

// A surface that hands what it is drawn on to a vector page. It keeps the
// user frame and the current position as the raster surface does, and
// measures texts in the same font the same way, so that a page shows the
// figure the picture shows, at any size.
class VectorSurface final : public Surface {
  public:
    // `area` is the drawing area in dips.
    VectorSurface(QSize area, const QFont& font, VectorPage& page);

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    Status Print(std::span<const PrintItem> items) override;

  private:
    VectorPage* page_;
    UserFrame frame_;
    // Measured at ratio 1: a box in dips, whatever the page's resolution.
    TextMaskCache texts_;
    double ascent_;
    std::string line_;
    double posX_ = 0.0;
    double posY_ = 0.0;
};
