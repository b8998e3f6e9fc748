// SPDX-License-Identifier: MIT
// The picture follows its screen and its theme: moved to a screen of another
// pixel ratio, or given another palette or font, it shows what it holds again
// as if it had been drawn there from the start, and later presses draw alike.
// Three offscreen screens side by side, at ratios 1, 1.5 and 2.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QTest>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "support/PressStages.h"

namespace {

class PictureFollows : public FormTest {
  protected:
    void TearDown() override {
        QApplication::setPalette(QPalette());
        QApplication::setFont(QFont());
    }

    // Shows the form on the screen of that ratio.
    void showOn(double ratio) {
        moveToScreenAt(form_, ratio);
        showForm(form_);
        ASSERT_EQ(picture_->devicePixelRatioF(), ratio);
    }
    // Waits until the picture shows its image on screen at the ratio it now has.
    void expectShownAsIfDrawnThere() {
        QTest::qWait(0);
        picture_->repaint();
        EXPECT_EQ(picture().devicePixelRatio(), picture_->devicePixelRatioF());
        EXPECT_EQ(picture(), figureLikePicture()) << "not as drawn at this ratio from the start";
        // The offscreen screens hand out their grabs at ratio 1 only.
        if (picture_->devicePixelRatioF() == 1.0) {
            EXPECT_EQ(shownOnScreen(*picture_), picture()) << "the screen shows something else";
        }
    }

    PlotForm form_;
};

class ScreenChange : public PictureFollows,
                     public testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(ScreenChange, RedrawsAtTheNewRatioAndPressesDrawThere) {
    const auto [from, to] = GetParam();
    showOn(from);
    press();
    ASSERT_EQ(picture(), figureLikePicture());

    moveToScreenAt(form_, to);
    ASSERT_TRUE(QTest::qWaitFor([this, to = to] {
        return picture_->devicePixelRatioF() == to;
    }));
    expectShownAsIfDrawnThere();
    press();
    expectShownAsIfDrawnThere();
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenChange,
                         testing::Values(std::pair{1.0, 2.0}, std::pair{2.0, 1.0},
                                         std::pair{1.0, 1.5}, std::pair{1.5, 2.0}),
                         [](const auto& row) {
                             auto name = [](double r) {
                                 return std::to_string(static_cast<int>(r * 10));
                             };
                             return name(row.param.first) + "to" + name(row.param.second);
                         });

TEST_F(PictureFollows, ThemeChangeRedrawsInTheNewPaperAndInk) {
    showOn(1.0);
    press();
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(24, 26, 30));
    dark.setColor(QPalette::Text, QColor(236, 232, 200));
    QApplication::setPalette(dark);
    ASSERT_TRUE(QTest::qWaitFor([this, &dark] {
        return picture_->palette().color(QPalette::Base) == dark.color(QPalette::Base);
    }));

    expectShownAsIfDrawnThere();
    EXPECT_EQ(picture().pixel(0, 0), dark.color(QPalette::Base).rgb()) << "paper";
    EXPECT_EQ(picture().pixel(184, 184), dark.color(QPalette::Text).rgb()) << "ink at the origin";
    press();
    expectShownAsIfDrawnThere();
}

TEST_F(PictureFollows, FontChangeRedrawsTheTexts) {
    showOn(1.0);
    press();
    const QImage before = picture().copy();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 15));
    expectShownAsIfDrawnThere();
    EXPECT_NE(picture(), before) << "the texts kept the old font";
}

TEST_F(PictureFollows, AThousandPressesKeepOnePressWorth) {
    showOn(1.0);
    for (int i = 0; i < 1000; ++i) form_.Com1_Click();
    EXPECT_EQ(picture_->drawing().calls().size(), kOperationsPerPress);
}

}  // namespace
