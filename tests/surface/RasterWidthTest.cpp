// SPDX-License-Identifier: MIT
// The figure's weight at every pixel ratio: each axis, tick and hatching
// segment is the same number of device pixels across wherever it falls, each
// point and each mark's circle the same, measured on the pressed image.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>

#include "pixels/PixelPrimitives.h"
#include "plot/PlotScript.h"
#include "raster/RasterSurface.h"
#include "support/RasterPage.h"

namespace {

// The pen chosen for each ratio: the whole number of device pixels nearest
// the ratio, halves up.
struct RatioCase {
    double ratio;
    int pen;
};
constexpr RatioCase kRatios[] = {{1.0, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2},
                                 {2.0, 2}, {2.5, 3},  {3.0, 3}, {4.0, 4}};

void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << "ratio " << c.ratio << ", pen " << c.pen;
}

class RasterWidth : public testing::TestWithParam<RatioCase> {
  protected:
    void SetUp() override {
        PlotState state;
        ASSERT_FALSE(runPlotScript(state, surface_).has_value());
        image_ = surface_.image();
    }
    [[nodiscard]] double ratio() const { return GetParam().ratio; }
    [[nodiscard]] int pen() const { return GetParam().pen; }

    // The device pixel at the centre of the dip a user point falls on.
    [[nodiscard]] QPoint deviceOf(double x, double y) const {
        const QPoint dip = surface_.pixelOf(x, y);
        return {static_cast<int>((dip.x() + 0.5) * ratio()),
                static_cast<int>((dip.y() + 0.5) * ratio())};
    }
    [[nodiscard]] bool ink(int x, int y) const {
        return image_.rect().contains(x, y) && image_.pixel(x, y) == kInk.rgb();
    }
    // The run of ink through (x, y) along a row (across a vertical segment)
    // or along a column (across a horizontal one); 0 where (x, y) is paper.
    [[nodiscard]] int runAcross(QPoint at, bool alongRow) const {
        if (!ink(at.x(), at.y())) return 0;
        const QPoint step = alongRow ? QPoint(1, 0) : QPoint(0, 1);
        int run = 1;
        for (QPoint p = at - step; ink(p.x(), p.y()); p -= step) ++run;
        for (QPoint p = at + step; ink(p.x(), p.y()); p += step) ++run;
        return run;
    }
    // Every width found across a segment at these user points.
    template <class Points>
    [[nodiscard]] std::set<int> widthsAt(const Points& points, bool alongRow) const {
        std::set<int> widths;
        for (const auto& [x, y] : points) widths.insert(runAcross(deviceOf(x, y), alongRow));
        return widths;
    }

    RasterSurface surface_{QSize(kSide, kSide), GetParam().ratio, kPaper, kInk, QFont()};
    QImage image_;
};

std::string nameOf(const testing::TestParamInfo<RatioCase>& param) {
    std::string name = "ratio" + std::to_string(static_cast<int>(param.param.ratio * 100));
    return name;
}

TEST(PenWidth, IsTheWholeNumberNearestTheRatio) {
    for (const RatioCase& c : kRatios) EXPECT_EQ(pixels::penWidth(c.ratio), c.pen) << c.ratio;
    for (const double below : {0.25, 0.5, 0.75}) EXPECT_EQ(pixels::penWidth(below), 1);
}

// Between the ticks, away from every label: the axes at every dip they cross there.
TEST_P(RasterWidth, AxesAreThePensWidthAllAlong) {
    std::vector<std::pair<double, double>> across;
    std::vector<std::pair<double, double>> up;
    for (double t = 2.3; t <= 2.7; t += 0.01) {
        across.emplace_back(-t, 0.0);
        up.emplace_back(0.0, t);
    }
    EXPECT_EQ(widthsAt(across, false), std::set<int>{pen()}) << "the horizontal axis";
    EXPECT_EQ(widthsAt(up, true), std::set<int>{pen()}) << "the vertical axis";
}

// Each tick halfway between the axis and its end, where its label is not;
// the ticks at 1 and -1 are left out, where the circle crosses them.
TEST_P(RasterWidth, TicksAreThePensWidth) {
    std::vector<std::pair<double, double>> across;
    std::vector<std::pair<double, double>> up;
    for (const double at : {-3.0, -2.0, 2.0, 3.0}) {
        across.emplace_back(at, 0.05);
        up.emplace_back(-0.05, at);
    }
    EXPECT_EQ(widthsAt(across, true), std::set<int>{pen()}) << "ticks across the horizontal axis";
    EXPECT_EQ(widthsAt(up, false), std::set<int>{pen()}) << "ticks across the vertical axis";
}

// The hatching's vertical segments, above and below the marks' labels.
TEST_P(RasterWidth, HatchingSegmentsAreThePensWidth) {
    std::vector<std::pair<double, double>> segments;
    for (int tenth = 1; tenth <= 5; ++tenth) segments.emplace_back(-0.1 * tenth, 0.7);
    for (int tenth = 1; tenth <= 4; ++tenth) segments.emplace_back(0.1 * tenth, -0.7);
    EXPECT_EQ(widthsAt(segments, true), std::set<int>{pen()});
}

// Points anywhere between dips: each a square of the pen's side.
TEST_P(RasterWidth, EveryPointIsASquareOfThePensSide) {
    for (int i = 0; i < 40; ++i) {
        RasterSurface s(QSize(kSide, kSide), ratio(), kPaper, kInk, QFont());
        ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
        const float x = -2.0f + 0.0371f * static_cast<float>(i);
        const float y = 1.0f - 0.0533f * static_cast<float>(i);
        ASSERT_EQ(s.PSet(x, y), Status::Ok);
        const QImage image = s.image();
        int inked = 0;
        QRect box;
        for (int row = 0; row < image.height(); ++row) {
            for (int col = 0; col < image.width(); ++col) {
                if (image.pixel(col, row) != kInk.rgb()) continue;
                ++inked;
                box |= QRect(col, row, 1, 1);
            }
        }
        EXPECT_EQ(box.size(), QSize(pen(), pen())) << x << "," << y;
        EXPECT_EQ(inked, pen() * pen()) << x << "," << y;
    }
}

// The widths of the runs of ink along one row or one column of the image.
std::vector<int> runsAlong(const QImage& image, int index, bool row) {
    std::vector<int> runs;
    int run = 0;
    const int length = row ? image.width() : image.height();
    for (int i = 0; i <= length; ++i) {
        const bool inked =
            i < length && (row ? image.pixel(i, index) : image.pixel(index, i)) == kInk.rgb();
        if (inked) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// A circle is as heavy as the lines where it crosses its diameters.
TEST_P(RasterWidth, CirclesAreThePensWidth) {
    for (const float radius : {0.05f, 0.25f, 1.0f}) {
        RasterSurface s(QSize(kSide, kSide), ratio(), kPaper, kInk, QFont());
        ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
        ASSERT_EQ(s.Circle(0.5f, 0.5f, radius), Status::Ok);
        const QImage image = s.image();
        // The column and the row through the centre: those of a point's pen there.
        const bool whole = ratio() == std::floor(ratio());
        const QPoint dip = s.pixelOf(0.5, 0.5);
        const int x = whole ? dip.x() * pen()
                            : pixels::penStart(3.5 / 6.0 * (kSide - 1), ratio(), pen()) + pen() / 2;
        const int y = whole ? dip.y() * pen()
                            : pixels::penStart(2.5 / 6.0 * (kSide - 1), ratio(), pen()) + pen() / 2;
        const std::vector<int> both{pen(), pen()};
        EXPECT_EQ(runsAlong(image, y, true), both) << "across, radius " << radius;
        EXPECT_EQ(runsAlong(image, x, false), both) << "up and down, radius " << radius;
    }
}

// Only text is antialiased: the figure's pixels are ink or paper.
TEST_P(RasterWidth, NoGreyOutsideTheText) {
    RasterSurface s(QSize(kSide, kSide), ratio(), kPaper, kInk, QFont());
    ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
    ASSERT_EQ(s.Line(-3, 0, 3, 0), Status::Ok);
    ASSERT_EQ(s.Line(-0.3f, 2, -0.3f, -2), Status::Ok);
    ASSERT_EQ(s.Circle(1, 1, 0.5f), Status::Ok);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(s.PSet(-2.0f + 0.02f * static_cast<float>(i), 1.5f), Status::Ok);
    const QImage image = s.image();
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            const QRgb p = image.pixel(col, row);
            ASSERT_TRUE(p == kInk.rgb() || p == kPaper.rgb()) << col << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterWidth, testing::ValuesIn(kRatios), nameOf);

}  // namespace
