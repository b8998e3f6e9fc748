// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include "drawing/Surface.h"
#include "page/UserFrame.h"
#include "raster/RasterPrimitives.h"
#include "raster/TextInk.h"
#include "raster/TextMaskCache.h"

// A surface that draws into a QImage it owns; knows nothing of widgets.
// Points, lines and circles are the same whole number of device pixels wide
// everywhere, the one nearest a device-independent pixel (dip), crisp, and
// written straight into the image memory; texts are antialiased.
// Every mark is written so that drawing the same thing twice changes nothing.
// A surface whose image could not be had draws nothing: every operation
// fails with Status::NoMemory.
class RasterSurface final : public Surface {
  public:
    // The widest and tallest backing image, in device pixels. 4096 is eleven
    // times the form's 369-dip picture: at that ratio the window is taller
    // than any screen (its 422 dips are 4,642 pixels), and the image takes
    // 64 MiB. A larger image is not allocated at all.
    static constexpr int kMaxImageSide = 4096;

    // `area` is the drawing area in dips; the image holds area * ratio device pixels.
    RasterSurface(QSize area, double devicePixelRatio, QColor paper, QColor ink, const QFont& font);

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    // Does not move the current position.
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    // The text's top-left corner stands on the current position's pixel, moved
    // left or up only as far as needed to keep the text inside the area; then
    // the current position goes back to its x and one font line down.
    Status Print(std::span<const PrintItem> items) override;

    // The backing image in device pixels, with the device pixel ratio set,
    // as a copy that shares its memory: it keeps what it showed, for later
    // drawing detaches first. Null when the surface has no image.
    [[nodiscard]] QImage image() const {
        writable_.forget();
        return image_;
    }
    // False when the image would pass kMaxImageSide or its memory could not be allocated.
    [[nodiscard]] bool hasImage() const { return hasImage_; }
    [[nodiscard]] double devicePixelRatio() const { return ratio_; }
    [[nodiscard]] QPointF currentPosition() const { return {posX_, posY_}; }
    // The dip a user point falls on (may lie outside the area).
    [[nodiscard]] QPoint pixelOf(double x, double y) const;
    [[nodiscard]] QSize areaSize() const { return {width_, height_}; }
    // One line of the surface font, in dips.
    [[nodiscard]] double lineSpacing() { return texts_.lineSpacing(); }

    // Makes ready what printing these items will need, drawing nothing.
    void prepareText(std::span<const PrintItem> items);
    // Texts whose masks are ready.
    [[nodiscard]] std::size_t preparedTexts() const { return texts_.size(); }

    // Whether any pixel changed since the last call; the next call starts afresh.
    [[nodiscard]] bool takeChanged() { return std::exchange(changed_, false); }

  private:
    // User corners fall on the centres of the corner dips, as on every page.
    [[nodiscard]] double column(double x) const { return frame_.column(x); }
    [[nodiscard]] double row(double y) const { return frame_.row(y); }
    [[nodiscard]] bool inArea(int col, int row) const {
        return col >= 0 && col < width_ && row >= 0 && row < height_;
    }
    // The image memory for writing, taken once a run of operations: again
    // after the image was handed out or the surface copied, the only ways
    // its memory comes to be shared, so that a copy held is detached from first.
    [[nodiscard]] std::uint32_t* pixels() {
        if (writable_.bits == nullptr) {
            writable_.bits = reinterpret_cast<std::uint32_t*>(image_.bits());
        }
        return writable_.bits;
    }
    // Where the image memory was last taken for writing. A surface copied or
    // moved takes it again: its image may share the memory with another.
    struct WritePointer {
        std::uint32_t* bits = nullptr;

        WritePointer() = default;
        WritePointer(const WritePointer& /*other*/) {}
        WritePointer(WritePointer&& /*other*/) noexcept {}
        WritePointer& operator=(const WritePointer& /*other*/) {
            forget();
            return *this;
        }
        WritePointer& operator=(WritePointer&& /*other*/) noexcept {
            forget();
            return *this;
        }
        ~WritePointer() = default;
        void forget() { bits = nullptr; }
    };
    // Fills the device pixels of one dip inside the area. A pixel is written
    // only when it changes, so that a figure drawn over itself changes nothing.
    void plot(std::uint32_t* bits, int col, int row) {
        if (onePixelPerDip_) {
            std::uint32_t& pixel = bits[row * stride_ + col];
            if (pixel == inkPixel_) return;
            pixel = inkPixel_;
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
    [[nodiscard]] int penAt(double dip) const { return raster::penStart(dip, ratio_, pen_); }
    // Joins the items of a Print into line_.
    void setLine(std::span<const PrintItem> items);
    void plotLine(double c1, double r1, double c2, double r2);
    void plotCircle(double cx, double cy, double radius);

    page::UserFrame frame_;
    int width_;
    int height_;
    double ratio_;
    QColor ink_;
    // Device pixel where dip column/row i begins; one entry more than dips.
    std::vector<int> columnStart_;
    std::vector<int> rowStart_;
    QImage image_;
    bool hasImage_;
    // Taken again after image() hands the image out.
    mutable WritePointer writable_;
    // Pixels from one image row to the next.
    std::ptrdiff_t stride_;
    // At ratio 1 a dip is one device pixel and needs no table.
    bool onePixelPerDip_;
    // At a whole ratio a dip is a square of device pixels, the pen's own size.
    bool wholeRatio_;
    // Device pixels across every line and point.
    int pen_;
    std::uint32_t inkPixel_;
    TextMaskCache texts_;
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
