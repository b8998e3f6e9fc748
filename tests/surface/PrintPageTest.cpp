// SPDX-License-Identifier: MIT
// Where the figure stands on a printed page, and how it is drawn there: at
// its size on screen or fitted to the page, centred, never past the
// printable area; in black on white whatever the picture's colours.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "export/PrintPage.h"
#include "recording/RecordingSurface.h"

namespace {

constexpr int kSide = 369;

struct PlacementCase {
    const char* name;
    QRectF printable;
    double dotsPerInch;
    PrintSize size;
    // The side the figure is printed at, in device pixels.
    double side;
};

void PrintTo(const PlacementCase& row, std::ostream* out) {
    *out << row.name;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, IsCentredAtTheSizeAskedAndWithinTheArea) {
    const PlacementCase& row = GetParam();
    const QRectF placed = printedRect({kSide, kSide}, row.printable, row.dotsPerInch, row.size);
    EXPECT_DOUBLE_EQ(placed.width(), row.side);
    EXPECT_DOUBLE_EQ(placed.height(), row.side);
    EXPECT_DOUBLE_EQ(placed.center().x(), row.printable.center().x());
    EXPECT_DOUBLE_EQ(placed.center().y(), row.printable.center().y());
    EXPECT_TRUE(row.printable.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placed));
}

// A4's printable area at 600 dpi with 1/4-inch margins: 7.77 by 11.19 inches.
const QRectF kA4At600(0, 0, 4661, 6714);

INSTANTIATE_TEST_SUITE_P(
    Pages, Placement,
    testing::Values(
        // 369 dips are 3.84375 inches, whatever the resolution.
        PlacementCase{"RealSizeAt600Dpi", kA4At600, 600, PrintSize::Real, kSide * 600.0 / 96},
        PlacementCase{"RealSizeAt96Dpi", QRectF(10, 20, 794, 1123), 96, PrintSize::Real, kSide},
        PlacementCase{"FittedToTheNarrowerSide", kA4At600, 600, PrintSize::FitToPage, 4661},
        PlacementCase{"FittedOnALandscapePage", QRectF(0, 0, 6714, 4661), 600, PrintSize::FitToPage,
                      4661},
        // A label's 2 inches by 3 take the figure only fitted, whatever is asked.
        PlacementCase{"LargerThanThePageIsFitted", QRectF(0, 0, 600, 900), 300, PrintSize::Real,
                      600}),
    [](const testing::TestParamInfo<PlacementCase>& row) {
        return std::string(row.param.name);
    });

TEST(PrintFigure, DrawsBlackOnWhiteWhateverThePicturesColoursInThePlaceGiven) {
    RecordingSurface recorded;
    ASSERT_EQ(recorded.Scale(-3, 3, 3, -3), Status::Ok);
    ASSERT_EQ(recorded.Line(-3.0F, 0.0F, 3.0F, 0.0F), Status::Ok);
    QImage page(2 * kSide + 100, 2 * kSide + 100, QImage::Format_RGB32);
    page.fill(Qt::gray);
    const FigureLook dark{
        {kSide, kSide}, 1.0, QColor(0x20, 0x22, 0x28), QColor(0xe8, 0xe6, 0xe0), QFont()};
    const QRectF placed(50, 50, 2 * kSide, 2 * kSide);
    {
        QPainter painter(&page);
        printFigure(painter, placed, recorded.calls(), dark);
    }
    // The paper inside the place, the page as it was outside.
    EXPECT_EQ(page.pixel(60, 60), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(40, 40), QColor(Qt::gray).rgb());
    EXPECT_EQ(page.pixel(page.width() - 40, page.height() - 40), QColor(Qt::gray).rgb());
    // The axis across the middle of the place, twice as thick as a dip, in black.
    const int middle = static_cast<int>(placed.center().y());
    EXPECT_EQ(page.pixel(static_cast<int>(placed.center().x()), middle), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(static_cast<int>(placed.center().x()), middle - 8), qRgb(255, 255, 255));
}

// The height of the ink on a page of white paper, in device pixels.
int inkHeight(const QImage& image) {
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

// A printer turns a font's points into its own dots; the text is printed at
// its size in dips all the same, scaled with the rest of the figure.
TEST(PrintFigure, PrintsTheTextAtItsSizeInDipsOnADeviceOfAnyResolution) {
    RecordingSurface recorded;
    ASSERT_EQ(recorded.Scale(-3, 3, 3, -3), Status::Ok);
    const std::vector<PrintItem> items{std::string_view("x = -0.8")};
    ASSERT_EQ(recorded.Print(items), Status::Ok);
    const FigureLook look{{kSide, kSide}, 1.0, Qt::white, Qt::black, QFont()};
    auto printedAt = [&](int dotsPerInch) {
        const double scale = dotsPerInch / 96.0;
        QImage page(static_cast<int>(kSide * scale), static_cast<int>(kSide * scale),
                    QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        QPainter painter(&page);
        printFigure(painter, QRectF(QPointF(), QSizeF(page.size())), recorded.calls(), look);
        painter.end();
        return inkHeight(page);
    };
    const int atScreen = printedAt(96);
    ASSERT_GT(atScreen, 4);
    EXPECT_NEAR(printedAt(600), atScreen * 600.0 / 96, atScreen * 600.0 / 96 * 0.15);
}

}  // namespace
