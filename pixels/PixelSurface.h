// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Surface.h"
#include "page/UserFrame.h"
#include "pixels/PixelPrimitives.h"
#include "pixels/TextInk.h"
#include "pixels/TextMask.h"

// A surface that draws into 32-bit pixels held by whoever derives from it,
// which also hands it the texts' masks. Points, lines and circles are the
// same whole number of device pixels wide everywhere, the one nearest a
// device-independent pixel (dip), crisp; texts are stamped from their masks.
// Every mark is written so that drawing the same thing twice changes nothing.
// A surface without pixels draws nothing: every operation fails with
// Status::NoMemory.
class PixelSurface : public Surface {
  public:
    // One colour a pixel, 0xffRRGGBB.
    struct Colours {
        std::uint32_t paper;
        std::uint32_t ink;
    };
    // A dip of the area, counted from its top-left one.
    struct DipPoint {
        int column;
        int row;
    };

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) final;
    // Does not move the current position.
    Status Line(float x1, float y1, float x2, float y2) final;
    Status PSet(float x, float y) final;
    Status Circle(float x, float y, float radius) final;
    // The text's top-left corner stands on the current position's pixel, moved
    // left or up only as far as needed to keep the text inside the area; then
    // the current position goes back to its x and one font line down.
    Status Print(std::span<const PrintItem> items) final;

    [[nodiscard]] bool hasImage() const { return hasImage_; }
    [[nodiscard]] double devicePixelRatio() const { return ratio_; }
    // The pixels' size: the area's dips at the ratio, rounded.
    [[nodiscard]] int pixelWidth() const { return columnStart_.back(); }
    [[nodiscard]] int pixelHeight() const { return rowStart_.back(); }
    [[nodiscard]] int areaWidth() const { return width_; }
    [[nodiscard]] int areaHeight() const { return height_; }
    [[nodiscard]] double positionX() const { return posX_; }
    [[nodiscard]] double positionY() const { return posY_; }
    // The dip a user point falls on (may lie outside the area).
    [[nodiscard]] DipPoint dipOf(double x, double y) const;

    // Makes ready the masks printing these items will need, drawing nothing.
    void prepareText(std::span<const PrintItem> items);
    // Whether any pixel changed since the last call; the next call starts afresh.
    [[nodiscard]] bool takeChanged() { return std::exchange(changed_, false); }

  protected:
    // `areaWidth` × `areaHeight` dips at `devicePixelRatio` device pixels a dip.
    PixelSurface(int areaWidth, int areaHeight, double devicePixelRatio, Colours colours);
    PixelSurface(const PixelSurface&) = default;
    PixelSurface(PixelSurface&&) noexcept = default;
    PixelSurface& operator=(const PixelSurface&) = default;
    PixelSurface& operator=(PixelSurface&&) noexcept = default;
    ~PixelSurface() override = default;

    // Whether the pixels were had; a surface starts without.
    void setHasImage(bool has) { hasImage_ = has; }
    // The pixels are taken again at the next mark: they may have moved, or
    // come to be shared with a copy that must not see later marks.
    void forgetPixels() const { rows_.forget(); }

    // The pixels for writing: pixelWidth() × pixelHeight() of them.
    [[nodiscard]] virtual pixels::PixelRows writablePixels() = 0;
    [[nodiscard]] virtual TextMasks& masks() = 0;
    // A circle too large to walk, centred on dip (column, row), its radius in dips.
    virtual void drawLargeCircle(double column, double row, double radius) = 0;

    [[nodiscard]] Colours colours() const { return colours_; }

  private:
    // User corners fall on the centres of the corner dips, as on every page.
    [[nodiscard]] double column(double x) const { return frame_.column(x); }
    [[nodiscard]] double row(double y) const { return frame_.row(y); }
    [[nodiscard]] bool inArea(int col, int row) const {
        return col >= 0 && col < width_ && row >= 0 && row < height_;
    }
    // The pixels, taken once a run of operations.
    [[nodiscard]] std::uint32_t* pixels() {
        if (rows_.rows.bits == nullptr) rows_.rows = writablePixels();
        return rows_.rows.bits;
    }
    // Where the pixels were last taken for writing. A surface copied or moved
    // takes them again: its pixels may be another's, or shared with another.
    struct TakenRows {
        pixels::PixelRows rows{nullptr, 0, 0, 0};

        TakenRows() = default;
        TakenRows(const TakenRows& /*other*/) {}
        TakenRows(TakenRows&& /*other*/) noexcept {}
        TakenRows& operator=(const TakenRows& /*other*/) {
            forget();
            return *this;
        }
        TakenRows& operator=(TakenRows&& /*other*/) noexcept {
            forget();
            return *this;
        }
        ~TakenRows() = default;
        void forget() { rows.bits = nullptr; }
    };
    [[nodiscard]] std::ptrdiff_t stride() const { return rows_.rows.stride; }
    // Fills the device pixels of one dip inside the area. A pixel is written
    // only when it changes, so that a figure drawn over itself changes nothing.
    void plot(std::uint32_t* bits, int col, int row) {
        if (onePixelPerDip_) {
            std::uint32_t& pixel = bits[row * stride() + col];
            if (pixel == colours_.ink) return;
            pixel = colours_.ink;
            changed_ = true;
        } else {
            plotScaled(bits, col, row);
        }
    }
    void plotScaled(std::uint32_t* bits, int col, int row);
    // Between whole ratios a dip is one or two device pixels wide, so marks
    // are drawn in device pixels with one pen: a square of pen_ pixels at the
    // device position of a dip coordinate (its first pixel from penStart).
    void inkPen(std::uint32_t* bits, int x, int y);
    void penLine(int c1, int r1, int c2, int r2);
    void penRing(double cx, double cy, double radius);
    [[nodiscard]] int penAt(double dip) const { return pixels::penStart(dip, ratio_, pen_); }
    // Joins the items of a Print into line_.
    void setLine(std::span<const PrintItem> items);
    void plotLine(double c1, double r1, double c2, double r2);
    void plotCircle(double cx, double cy, double radius);

    page::UserFrame frame_;
    int width_;
    int height_;
    double ratio_;
    Colours colours_;
    // Device pixel where dip column/row i begins; one entry more than dips.
    std::vector<int> columnStart_;
    std::vector<int> rowStart_;
    bool hasImage_ = false;
    // Taken again after forgetPixels().
    mutable TakenRows rows_;
    // At ratio 1 a dip is one device pixel and needs no table.
    bool onePixelPerDip_;
    // At a whole ratio a dip is a square of device pixels, the pen's own size.
    bool wholeRatio_;
    // Device pixels across every line and point.
    int pen_;
    TextInk textInk_;
    // The line a Print is writing; kept so that its memory is reused.
    std::string line_;
    // Whether a pixel changed since takeChanged().
    bool changed_ = false;

    // Where the area ends for a point that rounds into it.
    double columnLimit_;
    double rowLimit_;
    double posX_ = 0.0;
    double posY_ = 0.0;
};
