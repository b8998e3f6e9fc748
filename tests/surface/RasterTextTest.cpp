// SPDX-License-Identifier: MIT
// The texts the raster surface prints, compared with the same strings drawn
// by a QPainter of their own in the same font: the right text, every item,
// cut at the area's edge rather than lost, and never one text for another.
// A failed comparison writes the two images and their difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

#include "support/RasterPage.h"
#include "recording/NumberText.h"
#include "raster/RasterSurface.h"
#include "raster/TextMaskCache.h"

namespace {

// Two renderings of the same glyphs blend their edges a little differently;
// a wrong or missing glyph differs by far more.
constexpr int kChannelTolerance = 3;

// One Print: where it starts, in dips (before any Scale a unit is a dip), and its items.
struct Printed {
    float x, y;
    std::vector<PrintItem> items;
};

std::string lineOf(const Printed& p) {
    std::string line;
    appendPrintText(line, p.items);
    return line;
}

QImage printedOnSurface(double ratio, const std::vector<Printed>& prints) {
    RasterSurface surface(QSize(kSide, kSide), ratio, kPaper, kInk, QFont());
    for (const Printed& p : prints) {
        EXPECT_EQ(surface.PSet(p.x, p.y), Status::Ok);
        EXPECT_EQ(surface.Print(p.items), Status::Ok);
    }
    return surface.image().copy();
}

// The device pixels of one dip.
QRect devicePixelsOf(int x, int y, double ratio) {
    const auto at = [ratio](int dip) {
        return static_cast<int>(std::lround(dip * ratio));
    };
    return QRect(QPoint(at(x), at(y)), QPoint(at(x + 1) - 1, at(y + 1) - 1));
}

// The same lines drawn by a painter, each after the point its PSet sets:
// top-left corner at the point, baseline one ascent down.
QImage printedByPainter(double ratio, const std::vector<Printed>& prints) {
    const auto side = static_cast<int>(std::lround(kSide * ratio));
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(QFont());
    painter.setPen(kInk);
    const double ascent = QFontMetricsF(QFont(), &image).ascent();
    for (const Printed& p : prints) {
        const QRect dot = devicePixelsOf(static_cast<int>(p.x), static_cast<int>(p.y), ratio);
        for (int y = dot.top(); y <= dot.bottom(); ++y) {
            for (int x = dot.left(); x <= dot.right(); ++x) {
                if (image.rect().contains(x, y)) image.setPixel(x, y, kInk.rgb());
            }
        }
        painter.drawText(QPointF(p.x, p.y + ascent), QString::fromStdString(lineOf(p)));
    }
    return image;
}

int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

void writeForInspection(const std::string& name, const QImage& actual, const QImage& expected) {
    const QString dir = QStringLiteral(PLOTFORM_TEST_ARTIFACTS);
    QDir().mkpath(dir);
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < diff.height(); ++y) {
        for (int x = 0; x < diff.width(); ++x) {
            const int d = channelDifference(actual.pixel(x, y), expected.pixel(x, y));
            diff.setPixel(x, y,
                          d > kChannelTolerance ? qRgb(255, 0, 0) : qRgb(d * 40, d * 40, d * 40));
        }
    }
    const QString base = dir + QLatin1Char('/') + QString::fromStdString(name);
    actual.save(base + QStringLiteral("-surface.png"));
    expected.save(base + QStringLiteral("-painter.png"));
    diff.save(base + QStringLiteral("-diff.png"));
}

// Pixels where the two differ by more than the tolerance; writes the images when any do.
int differingPixels(const std::string& name, const QImage& actual, const QImage& expected) {
    EXPECT_EQ(actual.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            differing +=
                channelDifference(actual.pixel(x, y), expected.pixel(x, y)) > kChannelTolerance ? 1
                                                                                                : 0;
        }
    }
    if (differing > 0) writeForInspection(name, actual, expected);
    return differing;
}

int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kPaper.rgb() ? 1 : 0;
    }
    return n;
}

// Every text a press prints, each on a line of its own so that none overlap;
// the labels of one length follow one another, as they do in a press.
std::vector<Printed> everyTextOfAPress() {
    std::vector<Printed> prints;
    float y = 4.0f;
    for (int k = -3; k <= 3; ++k) {
        prints.push_back({10.0f + 30.0f * static_cast<float>(k + 3), y, {static_cast<double>(k)}});
    }
    y += 24.0f;
    const std::vector<std::vector<PrintItem>> marks = {
        {std::string_view("x ="), -0.8259999999999998},
        {std::string_view("y ="), 0.5640000104904175f},
        {std::string_view("x ="), 0.8260000000000015},
        {std::string_view("y ="), -0.5640000104904175f},
    };
    for (const auto& items : marks) {
        prints.push_back({10.0f, y, items});
        y += 24.0f;
    }
    return prints;
}

class RasterText : public testing::TestWithParam<double> {
  protected:
    [[nodiscard]] double ratio() const { return GetParam(); }
    [[nodiscard]] std::string caseName(const char* what) const {
        return std::string(what) + "-" + std::to_string(static_cast<int>(ratio() * 100));
    }
    void expectLikeThePainter(const char* what, const std::vector<Printed>& prints) const {
        const QImage actual = printedOnSurface(ratio(), prints);
        const QImage expected = printedByPainter(ratio(), prints);
        ASSERT_GT(inkedPixels(expected), 0);
        EXPECT_EQ(differingPixels(caseName(what), actual, expected), 0)
            << "the printed text is not the text the painter draws; see the images in "
            << PLOTFORM_TEST_ARTIFACTS;
    }
};

TEST_P(RasterText, EveryTextOfAPressReadsAsItsOwnString) {
    expectLikeThePainter("press-texts", everyTextOfAPress());
}

TEST_P(RasterText, EveryItemOfALineIsWritten) {
    expectLikeThePainter("items", {{20.0f, 100.0f, {std::string_view("y ="), 0.5640000104904175f}},
                                   {20.0f, 140.0f, {1.5, std::string_view("and"), -2.25f}}});
}

TEST_P(RasterText, TextCutByTheTopLeftEdgeKeepsWhatIsInside) {
    // Starting above and left of the area: only the lower right of the text shows.
    expectLikeThePainter("cut", {{-6.0f, -4.0f, {std::string_view("x ="), -0.8259999999999998}}});
}

TEST_P(RasterText, ManyDistinctTextsLeaveTheFirstOneRight) {
    // More distinct texts than any press prints, then the first one again.
    std::vector<Printed> prints;
    for (int i = 0; i < 100; ++i) {
        prints.push_back({300.0f, 300.0f, {std::string_view("x ="), static_cast<double>(i)}});
    }
    RasterSurface surface(QSize(kSide, kSide), ratio(), kPaper, kInk, QFont());
    for (const Printed& p : prints) {
        ASSERT_EQ(surface.PSet(p.x, p.y), Status::Ok);
        ASSERT_EQ(surface.Print(p.items), Status::Ok);
    }
    const std::vector<Printed> first = {{20.0f, 20.0f, {std::string_view("x ="), 0.0}}};
    ASSERT_EQ(surface.PSet(first[0].x, first[0].y), Status::Ok);
    ASSERT_EQ(surface.Print(first[0].items), Status::Ok);

    const QRect box(0, 0, static_cast<int>(200 * ratio()), static_cast<int>(100 * ratio()));
    EXPECT_EQ(differingPixels(caseName("refilled"), surface.image().copy(box),
                              printedByPainter(ratio(), first).copy(box)),
              0);
}

// Ratios whose dips fall on whole device pixels at the even positions used here.
INSTANTIATE_TEST_SUITE_P(Ratios, RasterText, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& param) {
                             return "x" + std::to_string(static_cast<int>(param.param * 100));
                         });

}  // namespace

namespace {

// A rendered text's coverage, or nothing where it could not be had: never an
// empty mask, which would print nothing and call it done.
TEST(CoveredPixels, AreNothingWhereTheCoverageCouldNotBeHad) {
    EXPECT_FALSE(coveredPixels(QImage()).has_value());

    QImage rendered(3, 2, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    rendered.setPixel(2, 1, qRgba(0, 0, 0, 255));
    const std::optional<std::vector<CoveredPixel>> covered = coveredPixels(rendered);
    ASSERT_TRUE(covered.has_value());
    ASSERT_EQ(covered->size(), 1U);
    EXPECT_EQ(covered->front().x, 2);
    EXPECT_EQ(covered->front().y, 1);
    EXPECT_EQ(covered->front().coverage, 255);

    rendered.fill(Qt::transparent);
    const std::optional<std::vector<CoveredPixel>> none = coveredPixels(rendered);
    ASSERT_TRUE(none.has_value()) << "a text that covers nothing is no failure";
    EXPECT_TRUE(none->empty());
}

}  // namespace
