// SPDX-License-Identifier: MIT
// The form with the desktop's text from small to large: the layout in twips
// grows with a text larger than the design's, the caption stays whole inside
// Com1 and the labels keep their places beside their points.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "picture/PictureBox.h"

namespace {

// The application's font at a point size for the test's lifetime.
class TextOfSize {
  public:
    explicit TextOfSize(double points) : before_(QApplication::font()) {
        QFont font = before_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~TextOfSize() { QApplication::setFont(before_); }
    TextOfSize(const TextOfSize&) = delete;
    TextOfSize& operator=(const TextOfSize&) = delete;

  private:
    QFont before_;
};

// A label's point in user coordinates: where its Print starts.
struct LabelPoint {
    const char* name;
    double x, y;
};

// The mark labels, and tick labels away from the right and bottom edges,
// where a label is moved in to stay whole.
constexpr double kMarkX = 0.826;
constexpr double kMarkY = 0.564;
constexpr double kDrop = 0.3;
constexpr LabelPoint kLabels[] = {
    {"upper x =", -kMarkX, kMarkY}, {"upper y =", -kMarkX, kMarkY - kDrop},
    {"lower x =", kMarkX, -kMarkY}, {"lower y =", kMarkX, -kMarkY - kDrop},
    {"tick -2 across", -2.0, 0.0},  {"tick 1 across", 1.0, 0.0},
    {"tick 2 up", 0.0, 2.0},        {"tick -1 up", 0.0, -1.0},
};

// How far left of its point, in picture widths, a label's text begins:
// 0 where it starts at its point. Text is the only grey on the picture; the
// first rows of its line hold no ink of the figure's lines near the point.
std::optional<double> labelShift(const QImage& picture, double lineDips, const LabelPoint& at) {
    const int side = picture.width();
    const double last = side - 1;
    const int column = static_cast<int>(std::lround((at.x + 3.0) / 6.0 * last));
    const int row = static_cast<int>(std::lround((3.0 - at.y) / 6.0 * last));
    const int reach = side / 8;
    auto grey = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y) & 0xffffffu;
        return p != 0xffffffu && p != 0u;
    };
    for (int x = std::max(0, column - reach); x < std::min(side, column + reach); ++x) {
        for (int y = row + 2; y < row + static_cast<int>(0.6 * lineDips); ++y) {
            if (grey(x, y)) return static_cast<double>(column - x) / side;
        }
    }
    return std::nullopt;
}

struct InchCase {
    double logicalDpi, pointSize, scale, twipsPerDip;
};

// A twip is 1/1440 of a logical inch; a text larger than the design's grows the
// layout in proportion, a smaller one leaves it; a scale shrinks it.
TEST(FormLayout, TwipsPerDipFollowTheLogicalInchAndTheText) {
    const InchCase cases[] = {
        {96, 9, 1, 15},   {96, 8, 1, 15},
        {144, 9, 1, 10},  {72, 9, 1, 20},
        {96, 18, 1, 7.5}, {120, 13.5, 1, 8},
        {96, 9, 0.5, 30}, {96, 20, 0.75, 1440.0 / (96 * 20.0 / 9 * 0.75)},
    };
    for (const InchCase& c : cases) {
        EXPECT_DOUBLE_EQ(PlotForm::twipsPerDip(c.logicalDpi, c.pointSize, c.scale), c.twipsPerDip)
            << c.logicalDpi << " dpi, " << c.pointSize << " pt, scale " << c.scale;
    }
    // At the design's 15 twips to a dip, as the constant layout rounds.
    for (const int twips : {0, 7, 8, 120, 5652, 5844, 6324}) {
        EXPECT_EQ(PlotForm::twipsToPixels(twips, 15.0), PlotForm::twipsToPixels(twips)) << twips;
    }
}

class LargeText : public FormTest, public testing::WithParamInterface<double> {
  protected:
    // The form at the design's text, for the places its labels take.
    static QImage designPicture() {
        PlotForm form;
        form.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&form));
        form.findChild<QPushButton*>(QStringLiteral("Com1"))->click();
        return form.findChild<PictureBox*>(QStringLiteral("Picture1"))->raster().image().copy();
    }
};

TEST_P(LargeText, TheLayoutGrowsWithTextLargerThanTheDesigns) {
    const TextOfSize text(GetParam());
    PlotForm form;
    showForm(form);
    const double growth = std::max(1.0, GetParam() / PlotForm::kDesignPointSize);
    EXPECT_NEAR(form.width(), 390 * growth, 1.0);
    EXPECT_NEAR(form.height(), 422 * growth, 1.0);
    EXPECT_NEAR(picture_->width(), 369 * growth, 1.0);
    EXPECT_EQ(picture_->width(), picture_->height());
}

TEST_P(LargeText, TheCaptionIsWholeInsideTheButton) {
    const TextOfSize text(GetParam());
    PlotForm form;
    showForm(form);
    const QRect ink = QFontMetrics(com1_->font()).tightBoundingRect(com1_->text());
    const int frame = com1_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, com1_);
    EXPECT_LE(ink.height() + 2 * frame, com1_->height()) << GetParam() << " pt";
    EXPECT_LE(ink.width() + 2 * frame, com1_->width()) << GetParam() << " pt";
}

// Never moved further left of its point, for its picture's width, than at the
// design's text: a label does not slide over the figure as the text grows.
TEST_P(LargeText, NoLabelMovesFurtherFromItsPointThanAtTheDesignsText) {
    const QImage design = designPicture();
    const double designLine = QFontMetrics(QApplication::font()).height();
    const TextOfSize text(GetParam());
    PlotForm form;
    showForm(form);
    press();
    const QImage shown = picture();
    const double line = QFontMetrics(picture_->font()).height();
    // Three dips of the design's picture: glyphs' side bearings do not grow
    // exactly with their size.
    constexpr double kSameShift = 3.0 / 369.0;
    for (const LabelPoint& label : kLabels) {
        const std::optional<double> expected = labelShift(design, designLine, label);
        const std::optional<double> found = labelShift(shown, line, label);
        ASSERT_TRUE(expected.has_value()) << label.name << ": no text at the design's size";
        ASSERT_TRUE(found.has_value()) << label.name << ": no text at " << GetParam() << " pt";
        EXPECT_LE(*found, *expected + kSameShift) << label.name << " at " << GetParam() << " pt";
    }
}

INSTANTIATE_TEST_SUITE_P(Points, LargeText, testing::Values(8.0, 9.0, 13.0, 15.0, 20.0),
                         [](const testing::TestParamInfo<double>& param) {
                             return std::to_string(static_cast<int>(param.param)) + "pt";
                         });

}  // namespace
