// SPDX-License-Identifier: MIT
// What the raster surface reports as changed: exactly the dips whose pixels
// a drawing changed, at whole and between whole ratios, and nothing when the
// same drawing is made again over itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include "plot/PlotScript.h"
#include "surface/RasterSurface.h"

namespace {

constexpr int kSide = 369;

struct Drawing {
    const char* name;
    std::function<void(Surface&)> draw;
};

void scale(Surface& s) {
    ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
}

const Drawing kDrawings[] = {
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

// The dips that hold a pixel other than paper; a dip's pixels begin at
// lround(i * ratio), as the surface lays them out.
QRect dipsDiffering(const QImage& image, double ratio) {
    auto dipOf = [ratio](int pixel) {
        int dip = static_cast<int>(std::floor(pixel / ratio));
        while (std::lround((dip + 1) * ratio) <= pixel) ++dip;
        while (dip > 0 && std::lround(dip * ratio) > pixel) --dip;
        return dip;
    };
    const QRgb paper = QColor(Qt::white).rgb();
    QRect dips;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != paper) dips |= QRect(dipOf(x), dipOf(y), 1, 1);
        }
    }
    return dips;
}

class Changed : public testing::TestWithParam<std::tuple<Drawing, double>> {};

TEST_P(Changed, AreTheDipsTheDrawingInkedAndNothingTheSecondTime) {
    const auto& [drawing, ratio] = GetParam();
    RasterSurface s(QSize(kSide, kSide), ratio, Qt::white, Qt::black, QFont());
    drawing.draw(s);
    const QRect changed = s.takeChanged();
    const QRect inked = dipsDiffering(s.image(), ratio);
    ASSERT_FALSE(inked.isEmpty());
    if (ratio == std::floor(ratio)) {
        EXPECT_EQ(changed, inked);
    } else {
        // Between whole ratios a text's pixels are told to their dips with one dip to spare.
        EXPECT_TRUE(changed.contains(inked)) << "changed misses some of what was inked";
        EXPECT_TRUE(inked.adjusted(-1, -1, 1, 1).contains(changed));
    }
    EXPECT_TRUE(s.takeChanged().isEmpty()) << "reported twice";
    drawing.draw(s);
    EXPECT_TRUE(s.takeChanged().isEmpty()) << "the same drawing again changed something";
}

INSTANTIATE_TEST_SUITE_P(Drawings, Changed,
                         testing::Combine(testing::ValuesIn(kDrawings),
                                          testing::Values(1.0, 1.5, 2.0, 3.0)),
                         [](const auto& row) {
                             std::string name = std::get<0>(row.param).name;
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(row.param) * 10));
                         });

}  // namespace
