// SPDX-License-Identifier: MIT
// The canvas with pixels of its own draws what the picture's image shows,
// pixel for pixel, when it is handed the same masks; without its pixels it
// fails every operation as the image does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include <QFont>
#include <QImage>

#include "pixels/PixelCanvas.h"
#include "plot/PlotScript.h"
#include "raster/TextMaskCache.h"
#include "support/RasterPage.h"

namespace {

constexpr PixelSurface::Colours kColours{0xffffffffu, 0xff000000u};

// The pixel at (x, y) of the canvas.
std::uint32_t pixelAt(const PixelCanvas& canvas, int x, int y) {
    return canvas.pixels()[static_cast<std::ptrdiff_t>(y) * canvas.pixelWidth() + x];
}

// Pixels that differ between the canvas and the image; -1 when their sizes do.
long differingPixels(const PixelCanvas& canvas, const QImage& image) {
    if (canvas.pixelWidth() != image.width() || canvas.pixelHeight() != image.height()) return -1;
    long differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(canvas, x, y) != line[x]) ++differing;
        }
    }
    return differing;
}

class CanvasAtRatio : public testing::TestWithParam<double> {};

TEST_P(CanvasAtRatio, DrawsThePicturesPixels) {
    const double ratio = GetParam();
    RasterSurface picture = makeSurface(ratio);
    TextMaskCache masks(QFont(), ratio);
    PixelCanvas canvas(kSide, kSide, ratio, kColours, masks);
    ASSERT_TRUE(canvas.hasImage());

    PlotState pictureState;
    ASSERT_FALSE(runPlotScript(pictureState, picture).has_value());
    PlotState canvasState;
    ASSERT_FALSE(runPlotScript(canvasState, canvas).has_value());
    EXPECT_TRUE(canvas.takeChanged());

    EXPECT_EQ(differingPixels(canvas, picture.image()), 0);

    // A second press draws nothing new.
    ASSERT_FALSE(runPlotScript(canvasState, canvas).has_value());
    EXPECT_FALSE(canvas.takeChanged());
}

INSTANTIATE_TEST_SUITE_P(OfferedRatios, CanvasAtRatio, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

TEST(PixelCanvas, PastItsLargestSideHasNoPixelsAndFailsEveryOperation) {
    TextMaskCache masks(QFont(), 12.0);
    PixelCanvas canvas(kSide, kSide, 12.0, kColours, masks);
    EXPECT_FALSE(canvas.hasImage());
    EXPECT_EQ(canvas.pixels(), nullptr);
    const PrintItem label[] = {PrintItem{"x"}};
    EXPECT_EQ(canvas.Scale(-3, 3, 3, -3), Status::NoMemory);
    EXPECT_EQ(canvas.PSet(0.0f, 0.0f), Status::NoMemory);
    EXPECT_EQ(canvas.Line(0.0f, 0.0f, 1.0f, 1.0f), Status::NoMemory);
    EXPECT_EQ(canvas.Circle(0.0f, 0.0f, 1.0f), Status::NoMemory);
    EXPECT_EQ(canvas.Print(label), Status::NoMemory);
}

// A circle too large to walk is drawn as a ring within the canvas: where it
// crosses the area, and nowhere else, whatever its size.
class LargeCircle : public testing::TestWithParam<float> {};

TEST_P(LargeCircle, InksOnlyWhereItCrossesTheArea) {
    TextMaskCache masks(QFont(), 1.0);
    PixelCanvas canvas(kSide, kSide, 1.0, kColours, masks);
    ASSERT_EQ(canvas.Scale(-3, 3, 3, -3), Status::Ok);
    const float radius = GetParam();
    // Centred left of the area by its radius less one unit: its right edge
    // crosses the area one unit right of the left edge. The radii keep that
    // centre whole in a float.
    ASSERT_EQ(canvas.Circle(static_cast<float>(-2.0 - radius), 0.0f, radius), Status::Ok);
    EXPECT_TRUE(canvas.takeChanged());

    const int middleRow = kSide / 2;
    int inkedInMiddleRow = 0;
    int firstInked = -1;
    for (int x = 0; x < kSide; ++x) {
        if (pixelAt(canvas, x, middleRow) != kColours.ink) continue;
        ++inkedInMiddleRow;
        if (firstInked < 0) firstInked = x;
    }
    EXPECT_EQ(inkedInMiddleRow, 1);
    // One unit is 368 / 6 dips.
    EXPECT_NEAR(firstInked, 368.0 / 6.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeCircle, testing::Values(1.0e4f, 1.0e6f, 16777216.0f));

}  // namespace
