// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QFont>
#include <QImage>
#include <QSize>

#include "drawing/Surface.h"
#include "page/UserFrame.h"
#include "raster/TextMaskCache.h"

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
    virtual void frame(const page::UserFrame& frame) = 0;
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
// current position as the raster surface does, in the same user frame, and
// measures and places texts in the same font the same way, so that a page
// shows the figure the picture shows, at any size.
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
    page::UserFrame frame_;
    // Measured at ratio 1: a box in dips, whatever the page's resolution.
    TextMaskCache texts_;
    double ascent_;
    std::string line_;
    double posX_ = 0.0;
    double posY_ = 0.0;
};
