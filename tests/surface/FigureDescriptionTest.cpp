// SPDX-License-Identifier: MIT
// The picture's text alternative: its printed texts in order, in the form the
// picture prints them, and the count of everything else, from what it kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/PlotScript.h"
#include "support/FailingSurface.h"
#include "support/PressWords.h"
#include "surface/FigureDescription.h"
#include "surface/KeepingSurface.h"
#include "surface/RecordingSurface.h"

namespace {

using R = RecordingSurface;

class Described : public testing::Test {
  protected:
    void press() { EXPECT_FALSE(runPlotScript(state_, keeping_).has_value()); }
    void stoppedPress(std::size_t operations) {
        FailingSurface failing(keeping_, FailingSurface::Rule{operations + 1, std::nullopt, 0});
        EXPECT_TRUE(runPlotScript(state_, failing).has_value());
    }
    [[nodiscard]] std::string text() const { return figureText(describeFigure(keeping_.kept())); }

    PlotState state_;
    RecordingSurface target_;
    KeepingSurface keeping_{target_};
};

TEST_F(Described, BlankBeforeAPress) {
    EXPECT_TRUE(describeFigure(keeping_.kept()).blank());
    EXPECT_EQ(text(), kBlankWords);
}

TEST_F(Described, OnePressByItsTextsAndCounts) {
    press();
    const FigureDescription d = describeFigure(keeping_.kept());
    EXPECT_EQ(d.texts.size(), 18u);
    EXPECT_EQ(d.points, 10019u);
    EXPECT_EQ(d.lines, 34u);
    EXPECT_EQ(d.circles, 2u);
    EXPECT_EQ(text(), kPressWords);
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

// A stopped press is described as far as it drew, and the next whole press
// makes it one figure.
TEST_F(Described, AStoppedPressAsFarAsItDrew) {
    // Scale, both axes, and the point and text of the first label.
    stoppedPress(5);
    EXPECT_EQ(text(), "Printed, in order:\n-3\nAlso drawn: 1 point and 2 lines.");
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
    EXPECT_EQ(figureText(describeFigure(GetParam().calls)), GetParam().text);
}

const Case kCases[] = {
    {"Nothing", {}, kBlankWords},
    {"OnlyAScale", {R::ScaleCall{-3, 3, 3, -3}}, kBlankWords},
    {"OnePoint", {R::PSetCall{1, 1}}, "Drawn: 1 point."},
    {"LinesAndACircle",
     {R::LineCall{0, 0, 1, 1}, R::CircleCall{0, 0, 1}, R::LineCall{1, 1, 2, 2}},
     "Drawn: 2 lines and 1 circle."},
    {"OneOfEach",
     {R::CircleCall{0, 0, 1}, R::PSetCall{1, 1}, R::LineCall{0, 0, 1, 1}},
     "Drawn: 1 point, 1 line and 1 circle."},
    {"TextsAsPrinted",
     {R::PrintCall{{std::string("x ="), -0.8259999999999998}},
      R::PrintCall{{std::string("y ="), 0.564f}}, R::PrintCall{{-0.0}},
      R::PrintCall{{std::string("a"), std::string("b"), 1e21}}},
     "Printed, in order:\nx = -0.8259999999999998\ny = 0.564\n-0\na b 1e+21"},
    {"ATextAndACircle",
     {R::CircleCall{0, 0, 1}, R::PrintCall{{std::string("centre")}}},
     "Printed, in order:\ncentre\nAlso drawn: 1 circle."},
};

INSTANTIATE_TEST_SUITE_P(Table, DescribedCalls, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
