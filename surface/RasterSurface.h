// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include "surface/Surface.h"

// A surface that draws into a QImage it owns; knows nothing of widgets.
// Points, lines and circles are rasterised straight into the image memory,
// one device-independent pixel (dip) wide and without antialiasing; texts are
// antialiased masks rendered once per text and kept across presses. Every
// mark is written so that drawing the same thing twice changes nothing.
class RasterSurface final : public Surface {
  public:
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

    // The backing image, device pixels, with the device pixel ratio set. No
    // painter is ever left open on it, so it is complete whenever asked for.
    [[nodiscard]] const QImage& image();
    [[nodiscard]] QPointF currentPosition() const { return {posX_, posY_}; }
    // The dip a user point falls on (may lie outside the area).
    [[nodiscard]] QPoint pixelOf(double x, double y) const;
    [[nodiscard]] QSize areaSize() const { return {width_, height_}; }
    // One line of the surface font, in dips.
    [[nodiscard]] double lineHeight() const { return lineHeight_; }

  private:
    // One rendered text: its coverage mask (device pixels) and its box in dips.
    // A mask pixel with some coverage; most of a text's box has none.
    struct Covered {
        std::uint16_t x;
        std::uint16_t y;
        std::uint8_t coverage;
    };
    struct CachedText {
        std::string text;
        QImage mask;
        std::vector<Covered> covered;
        int width = 0;
        int height = 0;
    };

    // Inline: a press asks for these about ten thousand times.
    // User corners fall on the centres of the corner pixels:
    // column = round((x - x1) / (x2 - x1) * (W - 1)), likewise for rows.
    [[nodiscard]] double column(double x) const { return (x - x1_) / (x2_ - x1_) * (width_ - 1); }
    [[nodiscard]] double row(double y) const { return (y - y1_) / (y2_ - y1_) * (height_ - 1); }
    std::uint32_t* pixels() {
        if (access_.bits == nullptr) attachPixels();
        return access_.bits;
    }
    // Fills the device pixels of one dip; the caller has checked it is inside.
    void plot(int col, int row) {
        if (onePixelPerDip_) {
            pixels()[row * access_.stride + col] = inkPixel_;
        } else {
            plotScaled(col, row);
        }
    }
    void setFactors();
    // A point by std::round of column() and row().
    void plotExactly(double x, double y);
    void attachPixels();
    void plotScaled(int col, int row);
    void plotLine(double c1, double r1, double c2, double r2);
    void plotCircle(double cx, double cy, double radius);
    const CachedText& cachedText(std::string_view text);
    void blitText(const CachedText& text, int left, int top);

    int width_;
    int height_;
    double ratio_;
    QColor paper_;
    QColor ink_;
    QFont font_;
    QImage image_;
    // Device pixel where dip column/row i begins; one entry more than dips.
    std::vector<int> columnStart_;
    std::vector<int> rowStart_;
    // At ratio 1 a dip is one device pixel and needs no table.
    bool onePixelPerDip_ = false;
    // Direct access to the image memory. Forgotten whenever image() hands the
    // image out or the surface is copied, so that a shared image is detached
    // before the next write.
    struct PixelAccess {
        std::uint32_t* bits = nullptr;
        std::ptrdiff_t stride = 0;
        PixelAccess() = default;
        ~PixelAccess() = default;
        PixelAccess(const PixelAccess&) {}
        PixelAccess(PixelAccess&&) = delete;
        PixelAccess& operator=(PixelAccess&&) = delete;
        // Forgetting is right for self-assignment too.
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp)
        PixelAccess& operator=(const PixelAccess&) {
            bits = nullptr;
            return *this;
        }
    };
    PixelAccess access_;
    std::uint32_t paperPixel_;
    std::uint32_t inkPixel_;
    // The pixel each text coverage asks for, from paper (0) to ink (255).
    std::array<std::uint32_t, 256> coverageColour_{};
    double lineHeight_;

    // User coordinates: before any Scale one unit is one dip.
    double x1_ = 0.0;
    double y1_ = 0.0;
    double x2_;
    double y2_;
    // (W - 1) / (x2 - x1) and (H - 1) / (y2 - y1): a point's fast mapping.
    double columnFactor_ = 1.0;
    double rowFactor_ = 1.0;
    double posX_ = 0.0;
    double posY_ = 0.0;

    // Texts seen so far; a press prints about a dozen distinct ones.
    static constexpr std::size_t kTextCacheSize = 64;
    std::vector<CachedText> textCache_;
    std::size_t nextEviction_ = 0;
};
