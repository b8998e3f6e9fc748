// SPDX-License-Identifier: MIT
// A picture control on its own, with no form round it: its words name the
// curves it was handed and no others, and what a press on it is told as
// follows from what it kept before the press and after.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QString>

#include "app/PlotForm.h"
#include "app/PressNotice.h"
#include "picture/PictureBox.h"
#include "plot/PlotScript.h"
#include "support/FigureCurves.h"
#include "support/PressWords.h"

namespace {

// One press's words on a picture that names no curve: the points are
// counted, the marks are circles and the hatching lies between nothing named.
constexpr const char* kWordsNamingNoCurve =
    "Coordinates, x from -3 to 3, y from -3 to 3.\n"
    "x axis from -3 to 3.\n"
    "y axis from -3 to 3.\n"
    "7 ticks on the x axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
    "7 ticks on the y axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
    "10001 points on no named curve.\n"
    "Circle of radius 0.05 around -0.826, 0.564, printed x = -0.8259999999999998, y = 0.564.\n"
    "Circle of radius 0.05 around 0.826, -0.564, printed x = 0.8260000000000015, y = -0.564.\n"
    "Hatching, 18 vertical strokes, x from -0.8 to 0.8.";
constexpr const char* kSummaryNamingNoCurve =
    "The picture shows the x axis, the y axis, ticks and labels on the x axis, ticks and labels "
    "on the y axis, points, 2 circles and the hatching, a line each in its text.";

// A picture the size of Picture1, handed `curves` as a form would hand it its figure's.
class PictureAlone : public testing::Test {
  protected:
    void make(std::vector<NamedCurve> curves) {
        picture_ = std::make_unique<PictureBox>(
            PlotForm::pixelRect(PlotForm::kPicture1Twips).size(), std::move(curves));
    }
    void press() {
        ASSERT_FALSE(runPlotScript(state_, picture_->surface()).has_value());
        picture_->showDrawing();
    }
    [[nodiscard]] std::size_t kept() const { return picture_->drawing().calls().size(); }
    [[nodiscard]] QString accessibleSummary() const {
        return QAccessible::queryAccessibleInterface(picture_.get())
            ->text(QAccessible::Description);
    }
    [[nodiscard]] QString accessibleText() const {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(picture_.get())->textInterface();
        return text == nullptr ? QString() : text->text(0, -1);
    }

    PlotState state_;
    std::unique_ptr<PictureBox> picture_;
};

TEST_F(PictureAlone, HandedTheFigureCurvesNamesTheCubicAndTheCircle) {
    make(figureCurves());
    press();
    EXPECT_EQ(picture_->description(), kPressWords);
    EXPECT_EQ(accessibleText(), QString::fromUtf8(kPressWords));
    EXPECT_EQ(accessibleSummary(), QString::fromUtf8(kPressSummary));
}

TEST_F(PictureAlone, HandedNoCurvesNamesNone) {
    make({});
    press();
    EXPECT_EQ(picture_->description(), kWordsNamingNoCurve);
    EXPECT_EQ(accessibleText(), QString::fromUtf8(kWordsNamingNoCurve));
    EXPECT_EQ(accessibleSummary(), QString::fromUtf8(kSummaryNamingNoCurve));
    // The notice finds no crossing where no curves are named.
    EXPECT_EQ(pressWords(0, *picture_), QStringLiteral("Figure drawn."));
}

// What is kept only grows: a press that kept nothing new drew the same
// figure again, and one that kept more is told anew, however many came before.
TEST_F(PictureAlone, APressIsToldFromWhatWasKeptBeforeAndAfter) {
    make(figureCurves());
    EXPECT_EQ(pressWords(0, *picture_), QString::fromUtf8(kNothingNewNotice))
        << "nothing kept, before or after";
    press();
    EXPECT_EQ(pressWords(0, *picture_), QString::fromUtf8(kFirstPressNotice));
    const std::size_t afterOne = kept();
    press();
    ASSERT_EQ(kept(), afterOne) << "a press over the figure keeps nothing new";
    EXPECT_EQ(pressWords(afterOne, *picture_), QString::fromUtf8(kRepeatedPressNotice));
    EXPECT_EQ(pressWords(afterOne - 1, *picture_), QString::fromUtf8(kFirstPressNotice))
        << "one call more is a figure drawn";
}

}  // namespace
