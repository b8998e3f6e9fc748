// SPDX-License-Identifier: MIT
// The pixel limit is a yardstick of the raster press only while it inks the
// very device pixels the press inks, at each ratio the press is timed at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

#include "bench/FigureLimits.h"
#include "plot/PlotScript.h"
#include "raster/RasterSurface.h"

namespace {

constexpr std::uint32_t kPaper = 0xffffffffu;

// Passes every operation on but texts, which the limit does not draw.
class WithoutTexts final : public Surface {
  public:
    explicit WithoutTexts(Surface& inner) : inner_(inner) {}

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override {
        return inner_.Scale(x1, y1, x2, y2);
    }
    Status Line(float x1, float y1, float x2, float y2) override {
        return inner_.Line(x1, y1, x2, y2);
    }
    Status PSet(float x, float y) override { return inner_.PSet(x, y); }
    Status Circle(float x, float y, float radius) override { return inner_.Circle(x, y, radius); }
    Status Print(std::span<const PrintItem> /*items*/) override { return Status::Ok; }

  private:
    Surface& inner_;
};

// The device pixels of one press at that ratio, its texts left out, row by row.
std::vector<std::uint32_t> pressedPixels(int ratio) {
    RasterSurface surface(QSize(limits::kSide, limits::kSide), ratio, QColor(Qt::white),
                          QColor(Qt::black), QFont());
    WithoutTexts front(surface);
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, front)) << "the press failed";
    const QImage image = surface.image();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) *
                   static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + image.width());
    }
    return pixels;
}

// Where two pictures of the same size first differ, for the message.
std::string firstDifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b, std::size_t side) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "first at column " + std::to_string(i % side) + ", row " +
                   std::to_string(i / side);
        }
    }
    return "none";
}

class PixelLimit : public testing::TestWithParam<int> {};

TEST_P(PixelLimit, InksTheDevicePixelsAPressInksTextsAside) {
    const int ratio = GetParam();
    const auto side = static_cast<std::size_t>(limits::kSide) * static_cast<std::size_t>(ratio);
    std::vector<std::uint32_t> limit(side * side, kPaper);
    if (ratio == 1) {
        limits::drawFigure(
            std::span<std::uint32_t, limits::kPixelCount>(limit.data(), limits::kPixelCount));
    } else {
        limits::drawFigureAt(limit, ratio);
    }
    const std::vector<std::uint32_t> pressed = pressedPixels(ratio);
    ASSERT_EQ(pressed.size(), limit.size());
    EXPECT_TRUE(pressed == limit) << firstDifference(pressed, limit, side);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelLimit, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& row) {
                             return "x" + std::to_string(row.param);
                         });

}  // namespace
