// SPDX-License-Identifier: MIT
// The raster surface: where user points land, what one point, line, circle and
// text put into the image, and which arguments fail without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>

#include "support/RasterPage.h"
#include "raster/RasterSurface.h"

namespace {

// The user coordinates of every press.
RasterSurface scaledSurface(double ratio = 1.0) {
    RasterSurface s = makeSurface(ratio);
    EXPECT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
    return s;
}

bool inked(const QImage& image, int x, int y) {
    return image.pixel(x, y) == kInk.rgb();
}

int inkCount(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kPaper.rgb() ? 1 : 0;
    }
    return n;
}

bool blank(const QImage& image) {
    return inkCount(image) == 0;
}

struct MappingCase {
    const char* name;
    float x, y;
    int column, row;
};

// column = round((x + 3) / 6 * 368), row = round((3 - y) / 6 * 368).
const MappingCase kMappings[] = {
    {"upper_left", -3, 3, 0, 0},
    {"upper_right", 3, 3, 368, 0},
    {"lower_left", -3, -3, 0, 368},
    {"lower_right", 3, -3, 368, 368},
    {"origin", 0, 0, 184, 184},
    {"x_plus_1", 1, 0, 245, 184},
    {"x_minus_1", -1, 0, 123, 184},
    {"y_plus_1", 0, 1, 184, 123},
    {"y_minus_1", 0, -1, 184, 245},
    {"x_plus_2", 2, 0, 307, 184},
    {"x_minus_2", -2, 0, 61, 184},
    {"tick_x_plus_0_1", 0.1f, 0, 190, 184},
    {"tick_x_minus_0_1", -0.1f, 0, 178, 184},
    {"tick_y_plus_0_1", 0, 0.1f, 184, 178},
    {"tick_y_minus_0_1", 0, -0.1f, 184, 190},
};

class Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, PointLandsOnItsPixel) {
    const MappingCase& c = GetParam();
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(c.x, c.y), Status::Ok);
    const QImage& image = s.image();
    EXPECT_TRUE(inked(image, c.column, c.row));
    EXPECT_EQ(inkCount(image), 1);
    EXPECT_EQ(s.pixelOf(c.x, c.y), QPoint(c.column, c.row));
}

INSTANTIATE_TEST_SUITE_P(Scaled, Mapping, testing::ValuesIn(kMappings), [](const auto& row) {
    return std::string(row.param.name);
});

TEST(RasterSurface, StartsFilledWithPaper) {
    RasterSurface s = makeSurface();
    EXPECT_EQ(s.image().size(), QSize(kSide, kSide));
    EXPECT_TRUE(blank(s.image()));
}

TEST(RasterSurface, BeforeScaleUnitsArePixels) {
    RasterSurface s = makeSurface();
    ASSERT_EQ(s.PSet(10, 20), Status::Ok);
    ASSERT_EQ(s.PSet(368, 368), Status::Ok);
    EXPECT_TRUE(inked(s.image(), 10, 20));
    EXPECT_TRUE(inked(s.image(), 368, 368));
    EXPECT_EQ(inkCount(s.image()), 2);
}

TEST(RasterSurface, DegenerateScaleFailsAndKeepsTheMapping) {
    RasterSurface s = makeSurface();
    EXPECT_EQ(s.Scale(1, 3, 1, -3), Status::Failed);
    EXPECT_EQ(s.Scale(-3, 2, 3, 2), Status::Failed);
    ASSERT_EQ(s.PSet(10, 20), Status::Ok);
    EXPECT_TRUE(inked(s.image(), 10, 20));
    EXPECT_EQ(inkCount(s.image()), 1);
}

TEST(RasterSurface, PointIsOnePixelAtRatio1) {
    RasterSurface s = scaledSurface(1.0);
    ASSERT_EQ(s.PSet(0.5f, 0.5f), Status::Ok);
    EXPECT_EQ(inkCount(s.image()), 1);
}

TEST(RasterSurface, PointIsTwoByTwoDevicePixelsAtRatio2) {
    RasterSurface s = scaledSurface(2.0);
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    const QImage& image = s.image();
    EXPECT_EQ(image.size(), QSize(2 * kSide, 2 * kSide));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(inkCount(image), 4);
    for (int y : {368, 369}) {
        for (int x : {368, 369}) EXPECT_TRUE(inked(image, x, y)) << x << "," << y;
    }
}

TEST(RasterSurface, LineIsOneDipWideAtRatio2) {
    RasterSurface s = scaledSurface(2.0);
    ASSERT_EQ(s.Line(-3, 0, 3, 0), Status::Ok);
    const QImage& image = s.image();
    EXPECT_EQ(inkCount(image), 2 * 2 * kSide);
    EXPECT_TRUE(inked(image, 0, 368));
    EXPECT_TRUE(inked(image, 737, 369));
}

TEST(RasterSurface, OffAreaPointsSucceedAndDrawNothing) {
    RasterSurface s = scaledSurface();
    // A cubic point of the press: y = -x^3 at x = -3.
    EXPECT_EQ(s.PSet(-3, 27), Status::Ok);
    EXPECT_EQ(s.PSet(3.1f, 0), Status::Ok);
    EXPECT_EQ(s.PSet(0, -1.0e30f), Status::Ok);
    EXPECT_EQ(s.currentPosition(), QPointF(0.0, static_cast<double>(-1.0e30f)));
    EXPECT_TRUE(blank(s.image()));
}

TEST(RasterSurface, NonFiniteArgumentsFailAndDrawNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(1, 1), Status::Ok);
    const QImage before = s.image().copy();
    EXPECT_EQ(s.PSet(nan, 0), Status::Failed);
    EXPECT_EQ(s.PSet(0, inf), Status::Failed);
    EXPECT_EQ(s.Line(0, 0, nan, 1), Status::Failed);
    EXPECT_EQ(s.Line(-inf, 0, 1, 1), Status::Failed);
    EXPECT_EQ(s.Circle(nan, 0, 1), Status::Failed);
    EXPECT_EQ(s.Circle(0, 0, inf), Status::Failed);
    EXPECT_EQ(s.Circle(0, 0, nan), Status::Failed);
    EXPECT_EQ(s.Circle(0, 0, -0.5f), Status::Failed);
    EXPECT_EQ(s.image(), before);
    EXPECT_EQ(s.currentPosition(), QPointF(1, 1));
}

TEST(RasterSurface, LineIncludesBothEndsAndKeepsThePosition) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(1, 1), Status::Ok);
    ASSERT_EQ(s.Line(-1, -0.1f, -1, 0.1f), Status::Ok);
    const QImage& image = s.image();
    for (int row = 178; row <= 190; ++row) EXPECT_TRUE(inked(image, 123, row)) << row;
    EXPECT_FALSE(inked(image, 123, 177));
    EXPECT_FALSE(inked(image, 123, 191));
    EXPECT_EQ(inkCount(image), 13 + 1);
    EXPECT_EQ(s.currentPosition(), QPointF(1, 1));
}

TEST(RasterSurface, DiagonalLineIsCrisp) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.Line(-3, 3, 3, -3), Status::Ok);
    const QImage& image = s.image();
    for (int i = 0; i < kSide; ++i) EXPECT_TRUE(inked(image, i, i)) << i;
    EXPECT_EQ(inkCount(image), kSide);
}

TEST(RasterSurface, NoAreaAndNoRatioStillGiveAUsablePicture) {
    RasterSurface s(QSize(0, -5), 0.0, kPaper, kInk, QFont());
    EXPECT_EQ(s.areaSize(), QSize(2, 2));
    EXPECT_EQ(s.image().size(), QSize(2, 2));
    EXPECT_EQ(s.image().devicePixelRatio(), 1.0);
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    ASSERT_EQ(s.PSet(1, 1), Status::Ok);
    EXPECT_TRUE(inked(s.image(), 0, 0));
    EXPECT_TRUE(inked(s.image(), 1, 1));
    EXPECT_EQ(inkCount(s.image()), 2);
}

// Shapes wholly outside the area succeed, move nothing they should not, and draw nothing.
TEST(RasterSurface, ShapesWhollyOutsideDrawNothing) {
    RasterSurface s = scaledSurface();
    EXPECT_EQ(s.Line(-2, 3.5f, 2, 3.5f), Status::Ok);        // above
    EXPECT_EQ(s.Line(-4, -2, -3.5f, 2), Status::Ok);         // left
    EXPECT_EQ(s.Line(2.5f, 4, 4, 2.5f), Status::Ok);         // across the upper right corner
    EXPECT_EQ(s.Line(-1.0e30f, 5, 1.0e30f, 5), Status::Ok);  // far, and cut to the box
    EXPECT_EQ(s.Circle(10, 0, 1), Status::Ok);               // right of the area
    EXPECT_EQ(s.currentPosition(), QPointF(10, 0));
    const PrintItem items[] = {std::string_view("x ="), 1.0};
    EXPECT_EQ(s.PSet(0, 1.0e30f), Status::Ok);
    EXPECT_EQ(s.Print(items), Status::Ok);  // far above
    EXPECT_TRUE(blank(s.image()));
}

// Cut at each edge in turn: the part inside is drawn whole, nothing beyond it.
TEST(RasterSurface, LineLeavingTheAreaIsClipped) {
    struct Cut {
        float x1, y1, x2, y2;
    };
    for (const Cut c : {Cut{-1.0e30f, 0, 1.0e30f, 0}, Cut{0, -1.0e30f, 0, 1.0e30f},
                        Cut{0, 0, 0, -1.0e30f}, Cut{0, 0, 1.0e30f, 0}}) {
        RasterSurface s = scaledSurface();
        ASSERT_EQ(s.Line(c.x1, c.y1, c.x2, c.y2), Status::Ok);
        const bool half = c.x1 == 0 && c.y1 == 0;
        EXPECT_EQ(inkCount(s.image()), half ? 185 : kSide) << c.x1 << " " << c.y2;
        EXPECT_TRUE(inked(s.image(), 184, 184));
    }
}

TEST(RasterSurface, CircleIsCrispAndLeavesThePositionAtItsCentre) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.Circle(0, 0, 1), Status::Ok);
    EXPECT_EQ(s.currentPosition(), QPointF(0, 0));
    // The radius is 368 / 6 = 61.33 pixels, walked as 61.
    const QImage& image = s.image();
    EXPECT_TRUE(inked(image, 245, 184));
    EXPECT_TRUE(inked(image, 123, 184));
    EXPECT_TRUE(inked(image, 184, 123));
    EXPECT_TRUE(inked(image, 184, 245));
    EXPECT_FALSE(inked(image, 184, 184));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(p == kInk.rgb() || p == kPaper.rgb()) << "antialiased at " << x << "," << y;
        }
    }
}

TEST(RasterSurface, PrintEndsTheLine) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(-2, 1), Status::Ok);
    const PrintItem items[] = {std::string_view("x ="), -0.8259999999999998};
    ASSERT_EQ(s.Print(items), Status::Ok);
    const double line = s.lineSpacing() * 6.0 / 368.0;
    ASSERT_GT(line, 0.0);
    EXPECT_DOUBLE_EQ(s.currentPosition().x(), -2.0);
    EXPECT_DOUBLE_EQ(s.currentPosition().y(), 1.0 - line);
    ASSERT_EQ(s.Print(items), Status::Ok);
    EXPECT_DOUBLE_EQ(s.currentPosition().x(), -2.0);
    EXPECT_DOUBLE_EQ(s.currentPosition().y(), 1.0 - 2 * line);
}

// The ink of a text lies in the box right of and below its pixel.
TEST(RasterSurface, TextStandsBelowAndRightOfThePosition) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    const PrintItem items[] = {0.0};
    ASSERT_EQ(s.Print(items), Status::Ok);
    const QImage& image = s.image();
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kPaper.rgb()) continue;
            EXPECT_GE(x, 184);
            EXPECT_GE(y, 184);
            EXPECT_LT(y, 184 + static_cast<int>(std::ceil(s.lineSpacing())));
            ++inside;
        }
    }
    EXPECT_GT(inside, 5);
}

// Labels at x = 3 and y = -3 would fall off the area; they are moved back in.
TEST(RasterSurface, TextAtTheEdgesStaysInside) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(3, -3), Status::Ok);
    const PrintItem items[] = {3.0};
    ASSERT_EQ(s.Print(items), Status::Ok);
    const QImage& image = s.image();
    int leftOfCorner = 0;
    for (int y = 340; y < 368; ++y) {
        for (int x = 340; x < 368; ++x) leftOfCorner += image.pixel(x, y) != kPaper.rgb() ? 1 : 0;
    }
    EXPECT_GT(leftOfCorner, 5);
}

TEST(RasterSurface, TextIsAntialiased) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    const PrintItem items[] = {std::string_view("y ="), 0.564f};
    ASSERT_EQ(s.Print(items), Status::Ok);
    const QImage& image = s.image();
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            grey += p != kInk.rgb() && p != kPaper.rgb() ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 0);
}

// Dark ink on light paper and light ink on dark paper alike.
class TextTwice : public testing::TestWithParam<std::pair<QColor, QColor>> {};

TEST_P(TextTwice, LooksAsPrintedOnce) {
    const auto [paper, ink] = GetParam();
    RasterSurface s(QSize(kSide, kSide), 1.0, paper, ink, QFont());
    ASSERT_EQ(s.Scale(-3, 3, 3, -3), Status::Ok);
    const PrintItem items[] = {std::string_view("x ="), 0.8260000000000015};
    ASSERT_EQ(s.PSet(-1, 1), Status::Ok);
    ASSERT_EQ(s.Print(items), Status::Ok);
    const QImage once = s.image().copy();
    ASSERT_EQ(s.PSet(-1, 1), Status::Ok);
    ASSERT_EQ(s.Print(items), Status::Ok);
    EXPECT_EQ(s.image(), once);
    int inkLike = 0;
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) inkLike += once.pixel(x, y) == ink.rgb() ? 1 : 0;
    }
    EXPECT_GT(inkLike, 5) << "the text is not in the ink";
}

INSTANTIATE_TEST_SUITE_P(Colours, TextTwice,
                         testing::Values(std::pair{QColor(Qt::white), QColor(Qt::black)},
                                         std::pair{QColor(30, 30, 30), QColor(230, 230, 200)}));

TEST(RasterSurface, TextIsSharpAtRatio2) {
    RasterSurface s = scaledSurface(2.0);
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    const PrintItem items[] = {-3.0};
    ASSERT_EQ(s.Print(items), Status::Ok);
    // Rendered at device resolution: some 2x2 device block is not uniform.
    const QImage& image = s.image();
    bool detail = false;
    for (int y = 368; y < 368 + 40 && !detail; y += 2) {
        for (int x = 368; x < 368 + 60 && !detail; x += 2) {
            detail = image.pixel(x, y) != image.pixel(x + 1, y) ||
                     image.pixel(x, y) != image.pixel(x, y + 1);
        }
    }
    EXPECT_TRUE(detail);
}

// Each operation that writes pixels, drawing somewhere the first point is not.
struct LaterDrawing {
    const char* name;
    Status (*draw)(RasterSurface&);
};

const LaterDrawing kLaterDrawings[] = {
    {"PSet",
     [](RasterSurface& s) {
         return s.PSet(1, 1);
     }},
    {"Line",
     [](RasterSurface& s) {
         return s.Line(-2, -2, 2, -2);
     }},
    {"Circle",
     [](RasterSurface& s) {
         return s.Circle(1, 1, 0.5f);
     }},
    {"Print",
     [](RasterSurface& s) {
         const PrintItem items[] = {std::string_view("y ="), 0.564f};
         return s.PSet(-2, -2) == Status::Ok ? s.Print(items) : Status::Failed;
     }},
    // So large that a painter draws it, reaching down to row 61.
    {"HugeCircle",
     [](RasterSurface& s) {
         return s.Circle(0, 2002.0f, 2000.0f);
     }},
};

class HandedOutImage : public testing::TestWithParam<LaterDrawing> {};

// An image handed out after drawing keeps what it showed, whatever is drawn next.
TEST_P(HandedOutImage, IsNotChangedByLaterDrawing) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    const QImage handedOut = s.image();
    const QImage expected = handedOut.copy();
    ASSERT_EQ(GetParam().draw(s), Status::Ok);
    EXPECT_EQ(handedOut, expected);
    EXPECT_NE(s.image(), expected) << "the later drawing drew nothing";
    EXPECT_TRUE(inked(s.image(), 184, 184));
}

INSTANTIATE_TEST_SUITE_P(Operations, HandedOutImage, testing::ValuesIn(kLaterDrawings),
                         [](const auto& row) {
                             return std::string(row.param.name);
                         });

// A copy of a surface that has drawn draws into memory of its own, and so
// does the surface it was copied from or assigned to.
TEST_P(HandedOutImage, CopiedSurfacesDrawApart) {
    RasterSurface reference = scaledSurface();
    ASSERT_EQ(reference.PSet(0, 0), Status::Ok);
    const QImage oneDot = reference.image();

    RasterSurface original = scaledSurface();
    ASSERT_EQ(original.PSet(0, 0), Status::Ok);
    RasterSurface copy = original;
    ASSERT_EQ(GetParam().draw(copy), Status::Ok);
    EXPECT_EQ(original.image(), oneDot) << "drawing on the copy changed the original";

    // One that has drawn on its own image first, which the assignment lets go.
    RasterSurface assigned = scaledSurface();
    ASSERT_EQ(assigned.PSet(1, 1), Status::Ok);
    ASSERT_EQ(original.PSet(0, 0), Status::Ok);
    assigned = original;
    ASSERT_EQ(GetParam().draw(assigned), Status::Ok);
    EXPECT_EQ(original.image(), oneDot) << "drawing on the assigned copy changed its source";
    EXPECT_EQ(assigned.image(), copy.image());
    EXPECT_NE(copy.image(), oneDot) << "the later drawing drew nothing";
}

// Once the image handed out is let go, the surface draws on in memory of its own.
TEST_P(HandedOutImage, LetGoTheSurfaceDrawsOn) {
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    {
        const QImage handedOut = s.image();
        ASSERT_EQ(GetParam().draw(s), Status::Ok);
    }
    const QImage before = s.image().copy();
    ASSERT_EQ(s.PSet(0, 0), Status::Ok);
    EXPECT_EQ(s.image(), before) << "a point drawn again changed the image";
    ASSERT_EQ(s.PSet(2, 2), Status::Ok);
    const QPoint at = s.pixelOf(2, 2);
    EXPECT_TRUE(inked(s.image(), at.x(), at.y()));
}

}  // namespace

namespace {

// A segment whose ends lie past two edges each is cut at all four and drawn
// across the area, whichever end comes first.
TEST(RasterSurface, ALongSlopePastTwoEdgesAtEachEndIsDrawnAcross) {
    // y = 0.25 - x / 2 enters at the left edge and leaves at the right one;
    // its ends lie above and left of the area, and below and right of it.
    auto y = [](float x) {
        return 0.25f - x / 2;
    };
    for (const auto& [from, to] : {std::pair{-60.0f, 60.0f}, std::pair{60.0f, -60.0f}}) {
        RasterSurface s = scaledSurface();
        ASSERT_EQ(s.Line(from, y(from), to, y(to)), Status::Ok);
        const QImage image = s.image();
        for (const int column : {0, kSide / 2, kSide - 1}) {
            bool crossed = false;
            for (int row = 0; row < kSide && !crossed; ++row) crossed = inked(image, column, row);
            EXPECT_TRUE(crossed) << "column " << column << ", drawn from x = " << from;
        }
    }
}

// Circles much larger than the area are cut by it and still drawn crisply.
TEST(RasterSurface, HugeCirclesAreClippedToTheArea) {
    // Centred above the area, reaching down to y = 2 (row 61).
    for (const float radius : {100.0f, 2000.0f}) {
        RasterSurface s = scaledSurface();
        ASSERT_EQ(s.Circle(0, 2.0f + radius, radius), Status::Ok) << radius;
        EXPECT_EQ(s.currentPosition(), QPointF(0.0, static_cast<double>(2.0f + radius)));
        EXPECT_TRUE(inked(s.image(), 184, 61)) << radius;
        EXPECT_FALSE(inked(s.image(), 184, 70)) << radius;
    }
    RasterSurface far = scaledSurface();
    EXPECT_EQ(far.Circle(0, 1.0e30f, 1.0e30f), Status::Ok);
    RasterSurface s = scaledSurface();
    ASSERT_EQ(s.Circle(0, 0, 2000.0f), Status::Ok);
    EXPECT_TRUE(blank(s.image()));  // all of it lies outside
}

}  // namespace
