// SPDX-License-Identifier: MIT
// The files' own numbers, beside the press's, are made as in a clean run
// whatever modes their caller runs in: the SVG's groups' scale and point
// square and the font's size in pixels, and the image a PNG is drawn in.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

#include "export/FigureFile.h"
#include "fenv/ForeignModes.h"
#include "page/DesignArea.h"
#include "support/PressFixture.h"

namespace {

struct FontCase {
    const char* name;
    double points;
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.name;
}

// 9 points are 12 pixels, exactly; 10 are 13.333333333333332, or ...334 rounded upward.
const FontCase kFonts[] = {{"NinePoints", 9.0}, {"TenPoints", 10.0}};

FigureLook lookAt(double points) {
    QFont font;
    font.setPointSizeF(points);
    return {QSize(page::kDesignWidth, page::kDesignHeight), 1.0, Qt::white, Qt::black, font};
}

std::string svgInForeignModes(const RecordedPress& press, const FigureLook& look) {
    const ForeignModes foreign;
    return svgDocument(press.calls(), look);
}

// The documents alike, or how many lines differ and the first of them.
testing::AssertionResult sameDocument(const std::string& written, const std::string& clean) {
    std::istringstream writtenLines(written);
    std::istringstream cleanLines(clean);
    std::string first;
    int differing = 0;
    for (std::string a, b; std::getline(cleanLines, b);) {
        if (!std::getline(writtenLines, a)) a = "(none)";
        if (a == b) continue;
        if (differing++ == 0) first = "\"" + a + "\" instead of \"" + b + '"';
    }
    if (differing == 0 && written.size() == clean.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " lines differ, the first " << first;
}

class SvgInForeignModes : public testing::TestWithParam<FontCase> {};

TEST_P(SvgInForeignModes, IsTheCleanRunsDocument) {
    const RecordedPress press;
    const FigureLook look = lookAt(GetParam().points);
    EXPECT_TRUE(sameDocument(svgInForeignModes(press, look), svgDocument(press.calls(), look)));
}

INSTANTIATE_TEST_SUITE_P(Fonts, SvgInForeignModes, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& row) {
                             return std::string(row.param.name);
                         });

// The picture's image drawn again for a file: at this ratio the side is 4096
// pixels, the largest there is, in a clean run, and one more rounded upward.
constexpr double kRatioAtTheLargestSide = 11.101626016260161;

TEST(RasterImageInForeignModes, IsTheCleanRunsImage) {
    const RecordedPress press;
    FigureLook look = lookAt(9.0);
    look.ratio = kRatioAtTheLargestSide;
    const QImage clean = rasterImage(press.calls(), look);
    ASSERT_FALSE(clean.isNull()) << "no room for the image in a clean run";
    QImage foreign;
    {
        const ForeignModes modes;
        foreign = rasterImage(press.calls(), look);
    }
    EXPECT_EQ(foreign.size(), clean.size());
    EXPECT_TRUE(foreign == clean) << "the image drawn in foreign modes differs";
}

}  // namespace
