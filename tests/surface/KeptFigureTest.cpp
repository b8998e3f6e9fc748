// SPDX-License-Identifier: MIT
// What the picture keeps draws the same image as everything it was handed:
// for each way of drawing, the kept operations drawn on a fresh surface give
// the image that drawing all of it gave, at pixel ratios 1, 1.5 and 2.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <QFont>
#include <QImage>

#include "fenv/ForeignModes.h"
#include "plot/PlotScript.h"
#include "support/Drawing.h"
#include "support/FailingSurface.h"
#include "support/RasterPage.h"
#include "recording/KeepingSurface.h"
#include "raster/RasterSurface.h"

namespace {

void press(Surface& s) {
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, s).has_value());
}

void stoppedPress(Surface& s, std::size_t operations) {
    FailingSurface failing(s, FailingSurface::Rule{operations + 1, std::nullopt, 0});
    PlotState state;
    EXPECT_TRUE(runPlotScript(state, failing).has_value());
}

void text(Surface& s, std::string_view what) {
    const PrintItem items[] = {what, 0.25};
    EXPECT_EQ(s.Print(items), Status::Ok);
}

const Drawing kDrawings[] = {
    {"ThreePresses",
     [](Surface& s) {
         press(s);
         press(s);
         press(s);
     }},
    {"StoppedThenWhole",
     [](Surface& s) {
         stoppedPress(s, 5000);
         press(s);
         stoppedPress(s, 20);
     }},
    {"PointsBeforeAPress",
     [](Surface& s) {
         EXPECT_EQ(s.PSet(360, 10), Status::Ok);
         text(s, "before");
         press(s);
         press(s);
     }},
    {"PartOfAPressThenText",
     [](Surface& s) {
         press(s);
         stoppedPress(s, 46);  // up to the cubic's first point
         text(s, "after the part");
         press(s);
     }},
    {"AnotherScaleBetweenPresses",
     [](Surface& s) {
         press(s);
         EXPECT_EQ(s.Scale(-6, 6, 6, -6), Status::Ok);
         EXPECT_EQ(s.Circle(0, 0, 5), Status::Ok);
         text(s, "wide");
         press(s);
     }},
    {"ALabelOtherThanTheFigures",
     [](Surface& s) {
         press(s);
         stoppedPress(s, 4);  // the scale, the axes and the first tick's point
         text(s, "not a tick label");
         press(s);
     }},
    {"PrintsBeforeAnyPoint",
     [](Surface& s) {
         for (int i = 0; i < 3; ++i) {
             EXPECT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
             text(s, "line");
         }
     }},
};

class KeptFigure : public testing::TestWithParam<std::tuple<Drawing, double>> {};

TEST_P(KeptFigure, DrawsTheImageOfEverythingHanded) {
    const auto& [drawing, ratio] = GetParam();
    auto fresh = [ratio = ratio] {
        return RasterSurface(QSize(kSide, kSide), ratio, Qt::white, Qt::black, QFont());
    };
    RasterSurface direct = fresh();
    drawing.draw(direct);

    RasterSurface picture = fresh();
    KeepingSurface keeping(picture);
    drawing.draw(keeping);
    ASSERT_EQ(picture.image(), direct.image());

    RasterSurface again = fresh();
    keeping.drawKeptOn(again);
    EXPECT_EQ(again.image(), direct.image());
}

// A new pixel ratio, palette or font draws what was kept again, after the
// press and outside it: in foreign modes too, the pixels are a clean run's.
TEST(KeptFigureInForeignModes, DrawsTheImageOfACleanRun) {
    for (const double ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        auto fresh = [ratio] {
            return RasterSurface(QSize(kSide, kSide), ratio, Qt::white, Qt::black, QFont());
        };
        RasterSurface clean = fresh();
        KeepingSurface keeping(clean);
        press(keeping);
        // Too large for the picture's own walk: Qt's painter draws it, with its own arithmetic.
        EXPECT_EQ(keeping.Circle(0.3f, -1200.0f, 1201.7f), Status::Ok);

        RasterSurface again = fresh();
        {
            const ForeignModes foreign;
            keeping.drawKeptOn(again);
        }
        EXPECT_EQ(again.image(), clean.image());
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, KeptFigure,
                         testing::Combine(testing::ValuesIn(kDrawings),
                                          testing::Values(1.0, 1.5, 2.0)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(row.param) * 100));
                         });

}  // namespace
