// SPDX-License-Identifier: MIT
// What the raster surface reports as changed: that a drawing changed pixels,
// at whole and between whole ratios, and nothing when the same drawing is
// made again over itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QImage>

#include "plot/PlotScript.h"
#include "support/Drawing.h"
#include "support/RasterPage.h"
#include "raster/RasterSurface.h"

namespace {

void scale(Surface& s) {
    ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
}

const Drawing kOperations[] = {
    {"point",
     [](Surface& s) {
         scale(s);
         ASSERT_EQ(s.PSet(1.5f, -0.5f), Status::Ok);
     }},
    {"line",
     [](Surface& s) {
         scale(s);
         ASSERT_EQ(s.Line(-2, 1, 0.5f, -1.25f), Status::Ok);
     }},
    {"circle",
     [](Surface& s) {
         scale(s);
         ASSERT_EQ(s.Circle(1, 1, 0.4f), Status::Ok);
     }},
    {"text at the right edge",
     [](Surface& s) {
         scale(s);
         ASSERT_EQ(s.PSet(3, 0), Status::Ok);
         const PrintItem items[] = {std::string_view("x ="), -0.8259999999999998};
         ASSERT_EQ(s.Print(items), Status::Ok);
     }},
    {"press",
     [](Surface& s) {
         PlotState state;
         ASSERT_FALSE(runPlotScript(state, s));
     }},
};

class Changed : public testing::TestWithParam<std::tuple<Drawing, double>> {};

TEST_P(Changed, IsToldOnceAfterTheDrawingAndNotTheSecondTime) {
    const auto& [drawing, ratio] = GetParam();
    RasterSurface s(QSize(kSide, kSide), ratio, Qt::white, Qt::black, QFont());
    const QImage blank = s.image().copy();
    drawing.draw(s);
    ASSERT_NE(s.image(), blank) << "the drawing drew nothing";
    EXPECT_TRUE(s.takeChanged());
    EXPECT_FALSE(s.takeChanged()) << "told twice";
    drawing.draw(s);
    EXPECT_FALSE(s.takeChanged()) << "the same drawing again changed something";
}

// Past the walked radius a painter draws the circle: all of what it crosses is shown.
TEST(Changed, IsToldForAHugeCircle) {
    RasterSurface s(QSize(kSide, kSide), 1.0, Qt::white, Qt::black, QFont());
    ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
    // Centred far above the area, reaching down into it at y = 2.
    ASSERT_EQ(s.Circle(0, 2002.0f, 2000.0f), Status::Ok);
    EXPECT_TRUE(s.takeChanged());
}

INSTANTIATE_TEST_SUITE_P(Drawings, Changed,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::Values(1.0, 1.5, 2.0, 3.0)),
                         [](const auto& row) {
                             std::string name = std::get<0>(row.param).name;
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(row.param) * 10));
                         });

}  // namespace
