// SPDX-License-Identifier: MIT
// A whole press on the raster surface: replaying its recording gives the same
// image, and the figure's marks land where the mapping puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include <QFont>
#include <QImage>

#include "plot/PlotScript.h"
#include "support/RasterPage.h"
#include "raster/RasterSurface.h"
#include "recording/RecordingSurface.h"

namespace {

class RasterFigure : public testing::Test {
  protected:
    void SetUp() override {
        PlotState state;
        ASSERT_FALSE(runPlotScript(state, direct_).has_value());
        PlotState recordState;
        ASSERT_FALSE(runPlotScript(recordState, recording_).has_value());
    }

    bool inked(double x, double y) {
        const QPoint p = direct_.pixelOf(x, y);
        return direct_.image().pixel(p) == kInk.rgb();
    }
    bool paper(int column, int row) { return direct_.image().pixel(column, row) == kPaper.rgb(); }

    RasterSurface direct_ = makeSurface();
    RecordingSurface recording_;
};

TEST_F(RasterFigure, ReplayGivesTheSameImage) {
    RasterSurface replayed = makeSurface();
    for (const auto& call : recording_.calls()) ASSERT_EQ(replay(call, replayed), Status::Ok);
    EXPECT_EQ(replayed.image(), direct_.image());
}

TEST_F(RasterFigure, SecondPressChangesNothing) {
    const QImage once = direct_.image().copy();
    PlotState state;
    ASSERT_FALSE(runPlotScript(state, direct_).has_value());
    EXPECT_EQ(direct_.image(), once);
}

TEST_F(RasterFigure, AxesCrossTheWholeArea) {
    const QImage& image = direct_.image();
    for (int i = 0; i < kSide; ++i) {
        EXPECT_EQ(image.pixel(i, 184), kInk.rgb()) << "x axis at column " << i;
        EXPECT_EQ(image.pixel(184, i), kInk.rgb()) << "y axis at row " << i;
    }
}

TEST_F(RasterFigure, TicksAtEveryWholeNumber) {
    for (int k = -3; k <= 3; ++k) {
        const float v = static_cast<float>(k);
        EXPECT_TRUE(inked(v, 0.1f)) << k;
        EXPECT_TRUE(inked(v, -0.1f)) << k;
        EXPECT_TRUE(inked(0.1f, v)) << k;
        EXPECT_TRUE(inked(-0.1f, v)) << k;
    }
}

TEST_F(RasterFigure, EveryPointSetInsideTheAreaIsInked) {
    int inside = 0;
    for (const auto& call : recording_.calls()) {
        const auto* point = std::get_if<RecordingSurface::PSetCall>(&call);
        if (point == nullptr) continue;
        const QPoint p = direct_.pixelOf(point->x, point->y);
        if (p.x() < 0 || p.x() >= kSide || p.y() < 0 || p.y() >= kSide) continue;
        ++inside;
        EXPECT_TRUE(inked(point->x, point->y)) << point->x << " " << point->y;
    }
    EXPECT_GT(inside, 4000);
}

TEST_F(RasterFigure, CurvesPassThroughKnownPoints) {
    EXPECT_TRUE(inked(-1, 1));         // cubic
    EXPECT_TRUE(inked(1, -1));         // cubic
    EXPECT_TRUE(inked(-1.4422f, 3));   // cubic leaves at the top
    EXPECT_TRUE(inked(0, 1));          // circle
    EXPECT_TRUE(inked(0, -1));         // circle
    EXPECT_TRUE(inked(0.6f, 0.8f));    // circle
    EXPECT_TRUE(inked(-0.6f, -0.8f));  // circle
}

TEST_F(RasterFigure, MarksHaveTheirSmallCircles) {
    // Radius 0.05 is 3 pixels: centres (133, 149) and (235, 219).
    for (const QPoint centre : {QPoint(133, 149), QPoint(235, 219)}) {
        const QImage& image = direct_.image();
        EXPECT_EQ(image.pixel(centre), kInk.rgb());
        EXPECT_EQ(image.pixel(centre + QPoint(-3, 0)), kInk.rgb());
        EXPECT_EQ(image.pixel(centre + QPoint(0, -3)), kInk.rgb());
        EXPECT_EQ(image.pixel(centre + QPoint(3, 0)), kInk.rgb()) << centre.x();
        EXPECT_EQ(image.pixel(centre + QPoint(0, 3)), kInk.rgb()) << centre.x();
    }
    EXPECT_EQ(direct_.pixelOf(-0.826f, 0.564f), QPoint(133, 149));
    EXPECT_EQ(direct_.pixelOf(0.826f, -0.564f), QPoint(235, 219));
}

TEST_F(RasterFigure, HatchingBetweenTheCurvesFrom0_1To0_8) {
    for (int k = 1; k <= 8; ++k) {
        const double x = k / 10.0;
        // Right half: between the cubic and the lower half circle; left half mirrored.
        const double middle = (-x * x * x - std::sqrt(1 - x * x)) / 2;
        EXPECT_TRUE(inked(static_cast<float>(x), static_cast<float>(middle))) << x;
        EXPECT_TRUE(inked(static_cast<float>(-x), static_cast<float>(-middle))) << -x;
    }
}

TEST_F(RasterFigure, NoHatchingAt0_9) {
    // At x = -0.9 the cubic (0.729) lies above the circle (0.436): rows 140 to 157.
    const QPoint column = direct_.pixelOf(-0.9f, 0.0f);
    ASSERT_EQ(column.x(), 129);
    for (int row = 142; row <= 154; ++row) EXPECT_TRUE(paper(129, row)) << row;
    // At x = 0.9 the mirrored gap, above the text of the second mark.
    ASSERT_EQ(direct_.pixelOf(0.9f, 0.0f).x(), 239);
    for (int row = 214; row <= 218; ++row) EXPECT_TRUE(paper(239, row)) << row;
}

TEST_F(RasterFigure, LabelsAreWritten) {
    // Antialiased text right of the first mark, where no curve is drawn crisply.
    const QImage& image = direct_.image();
    int grey = 0;
    for (int y = 150; y < 165; ++y) {
        for (int x = 140; x < 200; ++x) {
            const QRgb p = image.pixel(x, y);
            grey += p != kPaper.rgb() && p != kInk.rgb() ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 20);
}

}  // namespace
