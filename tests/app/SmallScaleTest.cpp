// SPDX-License-Identifier: MIT
// A scale factor below 1: taken from Qt, which would draw the form at full
// size and clip it, and given to the form, which draws the same figure
// smaller, whole, inside its picture; and the form shrunk where its window
// would not fit the screen, but never past where it can be read.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QScreen>

#include "app/PlotForm.h"
#include "picture/PictureBox.h"
#include "startup/SmallScale.h"
#include "support/FormTest.h"

namespace {

// The form's window at a factor, as main lays it out in the application's
// text, or in one of `points`.
SmallScale::WindowSize formWindow(double points = QApplication::font().pointSizeF()) {
    const double dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    return [dpi, points](double factor) {
        const double twipsPerDip = PlotForm::twipsPerDip(dpi, points * factor, factor);
        return QSize(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips, twipsPerDip),
                     PlotForm::twipsToPixels(PlotForm::kClientHeightTwips, twipsPerDip));
    };
}

constexpr QSize kDesignedWindow(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips),
                                PlotForm::twipsToPixels(PlotForm::kClientHeightTwips));

// A variable as the test sets it, put back afterwards.
class Variable {
  public:
    Variable(const char* name, const char* value)
        : name_(name), before_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value == nullptr) {
            qunsetenv(name_);
        } else {
            qputenv(name_, value);
        }
    }
    ~Variable() {
        if (had_) {
            qputenv(name_, before_);
        } else {
            qunsetenv(name_);
        }
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    QByteArray before_;
    bool had_;
};

constexpr const char* kFactor = "QT_SCALE_FACTOR";
constexpr const char* kScreens = "QT_SCREEN_SCALE_FACTORS";

struct FactorCase {
    const char* factor;      // QT_SCALE_FACTOR, or null
    const char* screens;     // QT_SCREEN_SCALE_FACTORS, or null
    double asked;            // what the form is asked for on the first screen
    const char* leftFactor;  // what Qt then reads
    const char* leftScreens;
};

TEST(SmallScale, TakesEveryFactorBelowOneFromQt) {
    const FactorCase cases[] = {
        {"0.5", nullptr, 0.5, "1", nullptr},
        {"0.75", nullptr, 0.75, "1", nullptr},
        {"0.1", nullptr, 0.1, "1", nullptr},
        {"1", nullptr, 1.0, "1", nullptr},
        {"1.5", nullptr, 1.0, "1.5", nullptr},
        {"2", nullptr, 1.0, "2", nullptr},
        {"zero", nullptr, 1.0, "zero", nullptr},
        {"-0.5", nullptr, 1.0, "-0.5", nullptr},
        {"0", nullptr, 1.0, "0", nullptr},
        {nullptr, "0.5", 0.5, nullptr, "1"},
        {nullptr, "0.5;2", 0.5, nullptr, "1;2"},
        {nullptr, "2;0.5", 1.0, nullptr, "2;1"},
        {nullptr, "2", 1.0, nullptr, "2"},
        // A named screen is another than the one the tests run on.
        {nullptr, "DP-1=0.5;HDMI-1=2", 1.0, nullptr, "DP-1=1;HDMI-1=2"},
        {"0.125", "0.125", 0.125 * 0.125, "1", "1"},
        {"0.5", "4", 0.5, "1", "4"},
    };
    const QScreen& first = *QGuiApplication::screens().constFirst();
    for (const FactorCase& c : cases) {
        const Variable factor(kFactor, c.factor);
        const Variable screens(kScreens, c.screens);
        const SmallScale scale;
        const std::string label =
            std::string(c.factor ? c.factor : "-") + " | " + (c.screens ? c.screens : "-");
        EXPECT_DOUBLE_EQ(scale.askedFor(first), c.asked) << label;
        EXPECT_EQ(qgetenv(kFactor), QByteArray(c.leftFactor)) << label;
        EXPECT_EQ(qgetenv(kScreens), QByteArray(c.leftScreens)) << label;
        EXPECT_EQ(scale.factor(), 1.0) << label << ": decided before Qt has a screen";
    }
}

TEST(SmallScale, ShrinksTheApplicationsText) {
    const QFont before = QApplication::font();
    {
        const Variable variable(kFactor, "0.5");
        SmallScale scale;
        scale.settle(*QGuiApplication::primaryScreen(), formWindow(), kDesignedWindow);
        ASSERT_EQ(scale.factor(), 0.5);
        scale.applyToText();
    }
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), before.pointSizeF() * 0.5);
    QApplication::setFont(before);
}

struct Decided {
    const char* label;
    double asked;
    SmallScale::Screen screen;
    double points;  // the application's text
    // The window the form is then shown in, in the screen's pixels.
    QSize shown;
    // The line's start, or empty where none is written.
    std::string line;
};

class Decision : public testing::TestWithParam<Decided> {};

TEST_P(Decision, ShowsTheFormWholeAndReadableWithOneLineWhereItIsNotAsAsked) {
    const Decided& row = GetParam();
    const SmallScale::WindowSize windowAt = formWindow(row.points);
    const SmallScale::Decision decision =
        SmallScale::decide(row.asked, "QT_SCALE_FACTOR='x'", row.screen, windowAt, kDesignedWindow);
    const QSize window = windowAt(decision.factor) * row.screen.pixelRatio;
    EXPECT_EQ(window, row.shown) << "at " << decision.factor;
    EXPECT_EQ(decision.line.substr(0, row.line.size()), row.line);
    EXPECT_EQ(decision.line.empty(), row.line.empty()) << decision.line;
    EXPECT_LE(decision.factor, 1.0);
    // The form's layout is a quarter of the design's or more: its button is there.
    EXPECT_GE(windowAt(decision.factor).height() * 4, kDesignedWindow.height());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decision,
    testing::Values(
        Decided{"as_designed", 1.0, {1.0, {1600, 1200}}, 9, {390, 422}, ""},
        Decided{"half", 0.5, {1.0, {1600, 1200}}, 9, {195, 211}, ""},
        Decided{"twice", 1.0, {2.0, {800, 600}}, 9, {780, 844}, ""},
        Decided{"twice_on_a_small_screen",
                1.0,
                {2.0, {683, 384}},
                9,
                {652, 704},
                "plotform: the window would be 780 by 844 pixels, larger than the 1350 by 704 "
                "the screen has free for it; it is shown at 652 by 704"},
        Decided{"too_small_to_read",
                0.125 * 0.125,
                {1.0, {1600, 1200}},
                9,
                {97, 106},
                "plotform: QT_SCALE_FACTOR='x' would make the form 0.016 of its size, below "
                "0.25, the smallest it can be read at; it is shown at 0.25 of its size"},
        Decided{"larger_than_the_screen_even_at_its_smallest",
                1.0,
                {20.0, {80, 60}},
                9,
                {1940, 2120},
                "plotform: the window would be 7800 by 8440 pixels, larger than the 1584 by 1136 "
                "the screen has free for it; it is shown at 1940 by 2120, the smallest its "
                "form can be read at"},
        Decided{"past_x11s_window_coordinates",
                1.0,
                {64.0, {1000, 1000}},
                18,
                {30272, 32704},
                "plotform: the window would be 49856 by 53952 pixels, larger than the 32767 by "
                "32767 the screen has free for it; it is shown at 30272 by 32704"}),
    [](const testing::TestParamInfo<Decided>& row) {
        return std::string(row.param.label);
    });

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
