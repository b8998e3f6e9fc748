// SPDX-License-Identifier: MIT
// The picture's words: the figure part by part, a line each, told from the
// shape of what it kept, with every printed text as printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/FigureDescription.h"
#include "plot/PlotScript.h"
#include "recording/KeepingSurface.h"
#include "recording/RecordingSurface.h"
#include "support/FailingSurface.h"
#include "support/FigureCurves.h"
#include "support/PressWords.h"

namespace {

using R = RecordingSurface;

class Described : public testing::Test {
  protected:
    void press() { EXPECT_FALSE(runPlotScript(state_, keeping_).has_value()); }
    void stoppedPress(std::size_t operations) {
        FailingSurface failing(keeping_, FailingSurface::Rule{operations + 1, std::nullopt, 0});
        EXPECT_TRUE(runPlotScript(state_, failing).has_value());
    }
    [[nodiscard]] FigureDescription described() const {
        return describeFigure(keeping_.kept(), curves_);
    }
    [[nodiscard]] std::string text() const { return figureText(described()); }

    std::vector<NamedCurve> curves_ = figureCurves();
    PlotState state_;
    RecordingSurface target_;
    KeepingSurface keeping_{target_};
};

TEST_F(Described, BlankBeforeAPress) {
    EXPECT_TRUE(described().blank());
    EXPECT_EQ(text(), kBlankWords);
    EXPECT_EQ(figureSummary(described()), kBlankWords);
}

TEST_F(Described, OnePressPartByPart) {
    press();
    EXPECT_EQ(text(), kPressWords);
    EXPECT_EQ(figureSummary(described()), kPressSummary);
}

// Each part says what it tells of, whatever its words: the notice finds the
// crossings by it.
TEST_F(Described, OnePressPartByKind) {
    using K = FigureDescription::Kind;
    press();
    std::vector<K> kinds;
    for (const FigureDescription::Part& part : described().parts) kinds.push_back(part.kind);
    EXPECT_EQ(kinds, std::vector<K>({K::Coordinates, K::Axis, K::Axis, K::TicksAndLabels,
                                     K::TicksAndLabels, K::Curve, K::Curve, K::Crossing,
                                     K::Crossing, K::Hatching}));
}

// Presses draw the same figure over itself, stopped ones a part of it: the
// words stay those of one figure.
TEST_F(Described, StaysTheSameWhateverFollowsTheFirstPress) {
    press();
    for (const std::size_t stop : {std::size_t{1}, std::size_t{44}, std::size_t{10050}}) {
        press();
        stoppedPress(stop);
        EXPECT_EQ(text(), kPressWords) << "after a press stopped at " << stop;
    }
}

// A stopped press is told as far as it drew: the parts it reached, each as
// far as it got; the next whole press makes it one figure.
TEST_F(Described, AStoppedPressAsFarAsItDrew) {
    struct Stop {
        std::size_t operations;
        const char* text;
    };
    const Stop stops[] = {
        // Scale alone shows nothing.
        {1, kBlankWords},
        // Scale, both axes, and the point and text of the first label.
        {5,
         "Coordinates, x from -3 to 3, y from -3 to 3.\n"
         "x axis from -3 to 3.\n"
         "y axis from -3 to 3.\n"
         "Labels on the x axis, -3."},
        // Into the cubic: its first 100 points.
        {45 + 100,
         "Coordinates, x from -3 to 3, y from -3 to 3.\n"
         "x axis from -3 to 3.\n"
         "y axis from -3 to 3.\n"
         "7 ticks on the x axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
         "7 ticks on the y axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
         "Cubic y = minus x cubed, 100 points, x from -3 to -2.901."},
        // The first mark's dot, circle and its "x =" line, not yet its "y =".
        {10049,
         "Coordinates, x from -3 to 3, y from -3 to 3.\n"
         "x axis from -3 to 3.\n"
         "y axis from -3 to 3.\n"
         "7 ticks on the x axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
         "7 ticks on the y axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
         "Cubic y = minus x cubed, 6001 points, x from -3 to 3.\n"
         "Unit circle x squared + y squared = 1, 4000 points, x from -1 to 0.999.\n"
         "Crossing of the cubic and the circle, marked at -0.826, 0.564 with a dot and a "
         "circle, printed x = -0.8259999999999998."},
    };
    for (const Stop& stop : stops) {
        RecordingSurface target;
        KeepingSurface keeping(target);
        PlotState state;
        FailingSurface failing(keeping, FailingSurface::Rule{stop.operations + 1, std::nullopt, 0});
        EXPECT_TRUE(runPlotScript(state, failing).has_value());
        EXPECT_EQ(figureText(describeFigure(keeping.kept(), curves_)), stop.text)
            << "stopped after " << stop.operations;
    }
    stoppedPress(5);
    press();
    EXPECT_EQ(text(), kPressWords);
}

struct Case {
    const char* name;
    std::vector<R::Call> calls;
    const char* text;
};

class DescribedCalls : public testing::TestWithParam<Case> {};

TEST_P(DescribedCalls, ReadAsThePictureShowsThem) {
    EXPECT_EQ(figureText(describeFigure(GetParam().calls, figureCurves())), GetParam().text);
}

const Case kCases[] = {
    {"Nothing", {}, kBlankWords},
    {"OnlyAScale", {R::ScaleCall{-3, 3, 3, -3}}, kBlankWords},
    {"APointOnNoCurve", {R::PSetCall{1, 1}}, "1 point on no named curve."},
    {"PointsOnTheCurvesInTurn",
     {R::PSetCall{-1, 1}, R::PSetCall{0, 0}, R::PSetCall{0, 1}, R::PSetCall{1, 0},
      R::PSetCall{2, 2}},
     "Cubic y = minus x cubed, 2 points, x from -1 to 0.\n"
     "Unit circle x squared + y squared = 1, 2 points, x from 0 to 1.\n"
     "1 point on no named curve."},
    // Without a frame nothing is an axis; a slanted line is told by its ends.
    {"LinesWithoutAFrame",
     {R::LineCall{-3, 0, 3, 0}, R::LineCall{0, 0, 1, 1}},
     "Line from -3, 0 to 3, 0.\nLine from 0, 0 to 1, 1."},
    {"ACircleOnNoCurveWithItsText",
     {R::PSetCall{2, 2}, R::CircleCall{2, 2, 1}, R::PrintCall{{std::string("centre")}}},
     "Circle of radius 1 around 2, 2, printed centre."},
    // Texts stay exactly as printed, whatever their type.
    {"LabelsAsPrinted",
     {R::ScaleCall{-3, 3, 3, -3}, R::PSetCall{1, 0}, R::PrintCall{{-0.0}}, R::PSetCall{0, 1},
      R::PrintCall{{std::string("a"), std::string("b"), 1e21}}, R::PSetCall{0, 2},
      R::PrintCall{{0.564f}}},
     "Coordinates, x from -3 to 3, y from -3 to 3.\n"
     "Labels on the x axis, -0.\n"
     "Labels on the y axis, a b 1e+21, 0.564."},
    // A text printed off the axes, or at no point, is told where it stands.
    {"TextsOffTheAxes",
     {R::PrintCall{{std::string("first")}}, R::PSetCall{2, 2.5f},
      R::PrintCall{{std::string("x ="), -0.8259999999999998}}, R::PrintCall{{1e21}}},
     "Text, printed first.\nText at 2, 2.5, printed x = -0.8259999999999998, 1e+21."},
    // At the origin a label goes with the tick that follows it.
    {"LabelsAtTheOrigin",
     {R::ScaleCall{-3, 3, 3, -3}, R::PSetCall{0, 0}, R::PrintCall{{0.0}},
      R::LineCall{-0.1f, 0, 0.1f, 0}, R::PSetCall{0, 0}, R::PrintCall{{1.0}},
      R::LineCall{0, -0.1f, 0, 0.1f}},
     "Coordinates, x from -3 to 3, y from -3 to 3.\n"
     "1 tick on the y axis, labelled 0.\n"
     "1 tick on the x axis, labelled 1."},
    {"HatchingBetweenTheCurves",
     {R::LineCall{-0.8f, 0.6f, -0.8f, 0.512f}, R::LineCall{0, -0.0f, 0, -1},
      R::LineCall{0.5f, 2, 0.5f, 3}},
     "Hatching between the cubic and the circle, 3 vertical strokes, x from -0.8 to 0.5."},
};

INSTANTIATE_TEST_SUITE_P(Table, DescribedCalls, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

class SummedUpCalls : public testing::TestWithParam<Case> {};

// Parts of a kind a figure holds many of are counted where they come in a
// row; the coordinates are left out.
TEST_P(SummedUpCalls, CountsTheRunsOfOneKind) {
    EXPECT_EQ(figureSummary(describeFigure(GetParam().calls, figureCurves())), GetParam().text);
}

const Case kSummaries[] = {
    {"TwoLines",
     {R::ScaleCall{-3, 3, 3, -3}, R::LineCall{0, 0, 1, 1}, R::LineCall{0, 0, 2, 1}},
     "The picture shows 2 lines, a line each in its text."},
    {"TwoTexts",
     {R::PrintCall{{std::string("a")}}, R::PSetCall{2, 2}, R::PrintCall{{std::string("b")}}},
     "The picture shows 2 texts, a line each in its text."},
    {"CirclesParted",
     {R::CircleCall{2, 2, 1}, R::LineCall{0, 0, 1, 1}, R::CircleCall{2, 3, 1},
      R::CircleCall{3, 3, 1}},
     "The picture shows a circle, a line and 2 circles, a line each in its text."},
    {"TheCurvesOneByOne",
     {R::PSetCall{-1, 1}, R::PSetCall{0, 1}, R::PSetCall{2, 2}},
     "The picture shows the cubic, the circle and points, a line each in its text."},
};

INSTANTIATE_TEST_SUITE_P(Table, SummedUpCalls, testing::ValuesIn(kSummaries),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
