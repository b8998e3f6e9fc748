// SPDX-License-Identifier: MIT
// The raster surface's backing image: the largest it takes, and what a
// surface without one does (it draws nothing and says why at every call).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QImage>

#include "plot/PlotScript.h"
#include "recording/KeepingSurface.h"
#include "raster/RasterSurface.h"

namespace {

struct ImageCase {
    const char* name;
    QSize area;
    double ratio;
    QSize device;  // empty when no image is to be had
};

RasterSurface surfaceOf(QSize area, double ratio) {
    return {area, ratio, Qt::white, Qt::black, QFont()};
}

class ImageCap : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageCap, AnImagePastTheLargestSideIsNotMade) {
    const ImageCase& c = GetParam();
    const RasterSurface s = surfaceOf(c.area, c.ratio);
    EXPECT_EQ(s.hasImage(), !c.device.isEmpty());
    EXPECT_EQ(s.image().isNull(), c.device.isEmpty());
    if (!c.device.isEmpty()) {
        EXPECT_EQ(s.image().size(), c.device);
    }
    EXPECT_EQ(s.devicePixelRatio(), c.ratio);
}

// 369 dips at ratio 11.1 end at device pixel 4096; at 11.2, at 4133. The
// rows are narrow, so that a surface without the cap would not take much.
const ImageCase kImageCases[] = {
    {"WidestAtRatio1", {RasterSurface::kMaxImageSide, 2}, 1.0, {4096, 2}},
    {"OneColumnMore", {RasterSurface::kMaxImageSide + 1, 2}, 1.0, {}},
    {"OneRowMore", {2, RasterSurface::kMaxImageSide + 1}, 1.0, {}},
    {"PictureAtRatio11_1", {2, 369}, 11.1, {22, 4096}},
    {"PictureAtRatio11_2", {2, 369}, 11.2, {}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ImageCap, testing::ValuesIn(kImageCases), [](const auto& row) {
    return std::string(row.param.name);
});

struct Call {
    const char* name;
    std::function<Status(Surface&)> call;
};

const Call kCalls[] = {
    {"Scale",
     [](Surface& s) {
         return s.Scale(-3, 3, 3, -3);
     }},
    {"Line",
     [](Surface& s) {
         return s.Line(0, 0, 1, 1);
     }},
    {"PSet",
     [](Surface& s) {
         return s.PSet(1, 1);
     }},
    {"Circle",
     [](Surface& s) {
         return s.Circle(1, 1, 1);
     }},
    {"Print",
     [](Surface& s) {
         const PrintItem items[] = {std::string_view("y ="), 0.564f};
         return s.Print(items);
     }},
};

class WithoutAnImage : public testing::TestWithParam<Call> {};

TEST_P(WithoutAnImage, EveryCallFailsForWantOfMemoryAndMovesNothing) {
    RasterSurface s = surfaceOf({369, 369}, 12.0);
    ASSERT_FALSE(s.hasImage());
    EXPECT_EQ(GetParam().call(s), Status::NoMemory);
    EXPECT_EQ(GetParam().call(s), Status::NoMemory) << "the second time";
    EXPECT_EQ(s.currentPosition(), QPointF(0, 0));
    EXPECT_TRUE(s.image().isNull());
}

INSTANTIATE_TEST_SUITE_P(Calls, WithoutAnImage, testing::ValuesIn(kCalls), [](const auto& row) {
    return std::string(row.param.name);
});

// Through the picture's keeping surface, as a press reaches it: the press
// stops at Scale, says why, and nothing is kept to draw again later.
TEST(WithoutAnImage, APressStopsAtScaleAndLeavesNothingKept) {
    RasterSurface raster = surfaceOf({369, 369}, 12.0);
    KeepingSurface keeping(raster);
    PlotState state;
    const Outcome outcome = runPlotScript(state, keeping);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, PressFailure(SurfaceFailure{Operation::Scale, Status::NoMemory}));
    EXPECT_EQ(describe(*outcome),
              "The operation Scale failed on Picture1: it could not get the memory it needs.");
    EXPECT_TRUE(keeping.kept().empty());
}

}  // namespace
