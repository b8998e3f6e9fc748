// SPDX-License-Identifier: MIT
// The frame both backends map user points by and place texts in: the user
// corners on the corner dips' centres, x and y each on their own side, a
// circle's radius along x, and a text kept inside the area no further than it must.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "page/UserFrame.h"

namespace page {

// How a failed comparison shows a dip.
void PrintTo(const Dip& dip, std::ostream* out) {
    *out << '(' << dip.column << ", " << dip.row << ')';
}

}  // namespace page

namespace {

using page::Dip;
using page::TextSize;
using page::UserFrame;

// An area wider than tall, so that a column worked out from the rows shows.
constexpr int kWidth = 301;
constexpr int kHeight = 151;

// The figure's frame on it: y runs upwards, x over six units and y over four.
UserFrame figureFrame() {
    UserFrame frame(kWidth, kHeight);
    EXPECT_TRUE(frame.scale(-3, 2, 3, -2));
    return frame;
}

TEST(UserFrame, BeforeAnyScaleAUnitIsADip) {
    const UserFrame frame(kWidth, kHeight);
    for (const double v : {0.0, 1.0, 37.0, 150.0}) {
        EXPECT_DOUBLE_EQ(frame.column(v), v);
        EXPECT_DOUBLE_EQ(frame.row(v), v);
    }
    EXPECT_DOUBLE_EQ(frame.column(300.0), 300.0);
    EXPECT_DOUBLE_EQ(frame.dipX(0.0), 0.5);
}

TEST(UserFrame, AnAreaTooSmallStillMapsItsCorners) {
    const UserFrame frame(0, -5);
    EXPECT_EQ(frame.width(), 2);
    EXPECT_EQ(frame.height(), 2);
    EXPECT_DOUBLE_EQ(frame.column(1.0), 1.0);
    EXPECT_DOUBLE_EQ(frame.row(1.0), 1.0);
}

TEST(UserFrame, UserCornersFallOnTheCornerDipsCentres) {
    const UserFrame frame = figureFrame();
    EXPECT_EQ(frame.column(-3.0), 0.0);
    EXPECT_EQ(frame.row(2.0), 0.0);
    EXPECT_EQ(frame.column(3.0), kWidth - 1);
    EXPECT_EQ(frame.row(-2.0), kHeight - 1);
    EXPECT_EQ(frame.dipX(3.0), kWidth - 0.5);
    EXPECT_EQ(frame.dipY(-2.0), kHeight - 0.5);
}

TEST(UserFrame, APointBetweenFallsInProportion) {
    const UserFrame frame = figureFrame();
    EXPECT_DOUBLE_EQ(frame.column(0.0), 150.0);
    EXPECT_DOUBLE_EQ(frame.row(0.0), 75.0);
    EXPECT_DOUBLE_EQ(frame.column(1.0), 200.0);
    EXPECT_DOUBLE_EQ(frame.row(1.0), 37.5);
    // Beyond the corners the mapping goes on: a point off the area has a dip too.
    EXPECT_DOUBLE_EQ(frame.column(-4.5), -75.0);
    EXPECT_DOUBLE_EQ(frame.xScale(), 50.0);
    EXPECT_DOUBLE_EQ(frame.yScale(), -37.5);
}

TEST(UserFrame, ACircleIsSizedAlongXWhicheverWayXRuns) {
    UserFrame frame = figureFrame();
    EXPECT_DOUBLE_EQ(frame.radius(1.0), 50.0);
    ASSERT_TRUE(frame.scale(3, 2, -3, -2));
    EXPECT_DOUBLE_EQ(frame.radius(0.5), 25.0);
}

TEST(UserFrame, AScaleThatSpansNothingIsRefusedAndTheFrameKept) {
    UserFrame frame = figureFrame();
    EXPECT_FALSE(frame.scale(1, -2, 1, 2));
    EXPECT_FALSE(frame.scale(-1, 4, 1, 4));
    EXPECT_DOUBLE_EQ(frame.column(1.0), 200.0);
    EXPECT_DOUBLE_EQ(frame.row(1.0), 37.5);
}

TEST(UserFrame, ALineBelowGoesDownTheAreaWhicheverWayYRuns) {
    UserFrame frame = figureFrame();
    // 15 dips are 0.4 of a unit where y runs upwards over 150 rows.
    EXPECT_DOUBLE_EQ(frame.lineBelow(1.0, 15.0), 0.6);
    ASSERT_TRUE(frame.scale(-3, -2, 3, 2));
    EXPECT_DOUBLE_EQ(frame.lineBelow(1.0, 15.0), 1.4);
}

// Where a text of a size printed at a user point stands, its top-left dip.
struct Placement {
    const char* name;
    double x, y;
    TextSize size;
    Dip stands;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

class TextPlacement : public testing::TestWithParam<Placement> {};

TEST_P(TextPlacement, StandsOnThePositionsDipKeptInside) {
    const Placement& p = GetParam();
    const UserFrame frame = figureFrame();
    const std::optional<Dip> corner = frame.textCorner(p.x, p.y);
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(frame.textInside(*corner, p.size), p.stands);
}

// At (0, 0) the dip is (150, 75); a unit is 50 columns and 37.5 rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlacement,
    testing::Values(Placement{"AtTheCentre", 0.0, 0.0, {40, 18}, {150, 75}},
                    Placement{"OnTheNearestDip", 0.995, 0.99, {40, 18}, {200, 38}},
                    Placement{"OneDipPastTheRightEdge", 2.24, 0.0, {40, 18}, {261, 75}},
                    Placement{"PastTheRightEdgeMovedLeftOnly", 2.5, 0.0, {40, 18}, {261, 75}},
                    Placement{"PastTheBottomMovedUpOnly", 0.0, -1.9, {40, 18}, {150, 133}},
                    Placement{"PastTheCornerMovedBack", 3.0, -2.0, {40, 18}, {261, 133}},
                    Placement{"WiderThanTheAreaFromItsLeftEdge", 0.0, 0.0, {400, 200}, {0, 0}},
                    Placement{"LeftOfTheAreaLeftThere", -3.5, 0.0, {40, 18}, {-25, 75}}),
    [](const testing::TestParamInfo<Placement>& row) {
        return std::string(row.param.name);
    });

TEST(TextPlacement, NoneStandsSoFarOffThatItCouldNotReachTheArea) {
    const UserFrame frame = figureFrame();
    EXPECT_FALSE(frame.textCorner(1.0e6, 0.0).has_value());
    EXPECT_FALSE(frame.textCorner(0.0, -1.0e5).has_value());
    EXPECT_TRUE(frame.textCorner(-1.0e3, 1.0e3).has_value());
}

}  // namespace
