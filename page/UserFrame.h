// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

// Where user coordinates fall in dips, for the raster and the vector page
// alike: the figure a file shows is the picture's only while both map a
// point, and place a text, by these very sums.
namespace page {

// A dip of the area, counted from its top-left one.
struct Dip {
    int column = 0;
    int row = 0;

    friend bool operator==(const Dip&, const Dip&) = default;
};

// A printed line's box in dips, as its font measures it.
struct TextSize {
    int width = 0;
    int height = 0;
};

// The frame the latest Scale set for an area: its user corners (x1, y1) and
// (x2, y2) fall on the centres of the corner dips. Before any Scale one unit
// is one dip, from the top-left dip's centre.
class UserFrame {
  public:
    // An area of `width` by `height` dips, each at least kMinSide.
    UserFrame(int width, int height);

    // The frame of Scale(x1, y1, x2, y2); false, and the frame kept, when its
    // corners share an x or a y and so span nothing.
    [[nodiscard]] bool scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // The column and row a user point falls on, unrounded: whole at a dip's centre.
    // The spans and the last column and row are kept as found, for the twenty thousand calls.
    [[nodiscard]] double column(double x) const { return (x - x1_) / xSpan_ * lastColumn_; }
    [[nodiscard]] double row(double y) const { return (y - y1_) / ySpan_ * lastRow_; }
    // The point in dip space, where a dip's top-left corner is whole.
    [[nodiscard]] double dipX(double x) const { return column(x) + 0.5; }
    [[nodiscard]] double dipY(double y) const { return row(y) + 0.5; }
    // Dips per user unit, signed: negative where y grows upwards.
    [[nodiscard]] double xScale() const { return lastColumn_ / xSpan_; }
    [[nodiscard]] double yScale() const { return lastRow_ / ySpan_; }
    // A circle's radius in dips: measured along x, so that it is round whatever the frame.
    [[nodiscard]] double radius(double userRadius) const;

    // The dip a text printed at the user point (x, y) has its top-left corner
    // on, before it is kept inside the area. None when the point lies so far
    // off that no text there could reach the area.
    [[nodiscard]] std::optional<Dip> textCorner(double x, double y) const;
    // Where a text of that size stands with its corner on `corner`: moved
    // left or up only as far as it must to end inside the area, and never
    // past its left or top edge, so that labels at the edges stay readable.
    [[nodiscard]] Dip textInside(Dip corner, TextSize size) const;
    // The user y one font line of `lineSpacing` dips below `y`: where the
    // next line starts.
    [[nodiscard]] double lineBelow(double y, double lineSpacing) const;

  private:
    int width_;
    int height_;
    double x1_ = 0.0;
    double y1_ = 0.0;
    double xSpan_;
    double ySpan_;
    double lastColumn_;
    double lastRow_;
};

}  // namespace page
