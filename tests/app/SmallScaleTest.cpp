// SPDX-License-Identifier: MIT
// A scale factor below 1: taken from Qt, which would draw the form at full
// size and clip it, and given to the form, which draws the same figure
// smaller, whole, inside its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QApplication>
#include <QByteArray>
#include <QFont>

#include "app/PlotForm.h"
#include "startup/SmallScale.h"
#include "support/FormTest.h"
#include "picture/PictureBox.h"

namespace {

// QT_SCALE_FACTOR as the test sets it, put back afterwards.
class ScaleVariable {
  public:
    explicit ScaleVariable(const char* value)
        : before_(qgetenv(kName)), had_(qEnvironmentVariableIsSet(kName)) {
        if (value == nullptr) {
            qunsetenv(kName);
        } else {
            qputenv(kName, value);
        }
    }
    ~ScaleVariable() {
        if (had_) {
            qputenv(kName, before_);
        } else {
            qunsetenv(kName);
        }
    }
    ScaleVariable(const ScaleVariable&) = delete;
    ScaleVariable& operator=(const ScaleVariable&) = delete;

  private:
    static constexpr const char* kName = "QT_SCALE_FACTOR";
    QByteArray before_;
    bool had_;
};

struct FactorCase {
    const char* variable;
    double factor;
    const char* left;  // what Qt then reads
};

TEST(SmallScale, TakesAFactorBelowOneFromQt) {
    const FactorCase cases[] = {
        {"0.5", 0.5, "1"},     {"0.75", 0.75, "1"}, {"0.25", 0.25, "1"}, {"0.1", 0.25, "1"},
        {"1", 1.0, "1"},       {"1.5", 1.0, "1.5"}, {"2", 1.0, "2"},     {"zero", 1.0, "zero"},
        {"-0.5", 1.0, "-0.5"}, {"0", 1.0, "0"},
    };
    for (const FactorCase& c : cases) {
        const ScaleVariable variable(c.variable);
        const SmallScale scale;
        EXPECT_EQ(scale.factor(), c.factor) << c.variable;
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(c.left)) << c.variable;
    }
    const ScaleVariable unset(nullptr);
    EXPECT_EQ(SmallScale().factor(), 1.0);
}

TEST(SmallScale, ShrinksTheApplicationsText) {
    const QFont before = QApplication::font();
    {
        const ScaleVariable variable("0.5");
        SmallScale().applyToText();
    }
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), before.pointSizeF() * 0.5);
    QApplication::setFont(before);
}

// Where the cubic leaves the picture through its top edge, as a share of the
// picture's width: the leftmost ink of the top row, the axes and ticks being
// in its middle.
std::optional<double> cubicAtTheTop(const QImage& picture) {
    const QRgb ink = 0xff000000u;
    for (int x = 0; x < picture.width() / 2 - 2; ++x) {
        if ((picture.pixel(x, 0) | 0xff000000u) == ink) {
            return static_cast<double>(x) / (picture.width() - 1);
        }
    }
    return std::nullopt;
}

class ScaledForm : public FormTest, public testing::WithParamInterface<double> {};

TEST_P(ScaledForm, DrawsTheSameFigureSmallerAndWhole) {
    const double scale = GetParam();
    const QFont before = QApplication::font();
    QFont smaller = before;
    smaller.setPointSizeF(before.pointSizeF() * scale);
    QApplication::setFont(smaller);
    PlotForm form(nullptr, scale);
    showForm(form);
    press();
    QApplication::setFont(before);

    EXPECT_NEAR(form.width(), 390 * scale, 1.0);
    EXPECT_NEAR(picture_->width(), 369 * scale, 1.0);
    const QImage shown = picture();
    EXPECT_EQ(shown.size(), picture_->size());
    // The axes run from edge to edge: nothing of the figure is cut off.
    const int middle = (shown.width() - 1) / 2;
    for (const QPoint end : {QPoint(0, middle), QPoint(shown.width() - 1, middle),
                             QPoint(middle, 0), QPoint(middle, shown.height() - 1)}) {
        EXPECT_EQ(shown.pixel(end) | 0xff000000u, 0xff000000u) << end.x() << "," << end.y();
    }
    // The cubic leaves through the top where x = -(3^(1/3)).
    const double expected = (3.0 - std::cbrt(3.0)) / 6.0;
    const std::optional<double> found = cubicAtTheTop(shown);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, expected, 1.0 / (shown.width() - 1));
    // Com1 inside the window.
    EXPECT_TRUE(form.rect().contains(com1_->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledForm, testing::Values(0.25, 0.5, 0.75, 1.0),
                         [](const testing::TestParamInfo<double>& param) {
                             return "by" + std::to_string(static_cast<int>(param.param * 100));
                         });

}  // namespace
