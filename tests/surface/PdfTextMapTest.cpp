// SPDX-License-Identifier: MIT
// The PDF's text as a reader extracts it: its spaces are spaces. Qt's writer
// maps the space glyph to a tab in the text map, so that a search for "x ="
// failed and extraction spread the labels at tab stops.
#include <gtest/gtest.h>

#include <string>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "export/FigureFile.h"
#include "export/PdfPage.h"
#include "page/DesignArea.h"
#include "support/PressFixture.h"

namespace {

struct MapCase {
    const char* name;
    const char* before;
    const char* after;
};

// Only the text map's targets change; a tab elsewhere in the file is not the map's.
const MapCase kMaps[] = {
    {"ARange", "2 beginbfrange\n<0001> <0003> [<002D> <0009> <003D> ]\nendbfrange\n",
     "2 beginbfrange\n<0001> <0003> [<002D> <0020> <003D> ]\nendbfrange\n"},
    {"SingleCharacters", "beginbfchar\n<0007> <0009>\n<0008> <0009>\nendbfchar",
     "beginbfchar\n<0007> <0020>\n<0008> <0020>\nendbfchar"},
    {"OutsideTheMap", "<0009> beginbfrange <0009> endbfrange <0009>",
     "<0009> beginbfrange <0020> endbfrange <0009>"},
    {"NoMap", "%PDF-1.4 <0009>", "%PDF-1.4 <0009>"},
    {"AMapLeftOpen", "beginbfrange <0009>", "beginbfrange <0009>"},
};

class TextMap : public testing::TestWithParam<MapCase> {};

TEST_P(TextMap, MapsTheSpaceGlyphToASpaceAndKeepsTheLength) {
    const QByteArray before(GetParam().before);
    const QByteArray after = withSpacesInTextMap(before);
    EXPECT_EQ(after.toStdString(), GetParam().after);
    EXPECT_EQ(after.size(), before.size());
}

std::string mapName(const testing::TestParamInfo<MapCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Maps, TextMap, testing::ValuesIn(kMaps), mapName);

// What Ghostscript's text extraction reads of the PDF of one press.
TEST(PdfText, ExtractedHasTheCrossingsLabelsWithSpaces) {
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) GTEST_SKIP() << "no Ghostscript (gs) to read the PDF's text";
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("figure.pdf"));
    const RecordedPress press;
    const FigureLook look{QSize(page::kDesignWidth, page::kDesignHeight), 1.0, Qt::white, Qt::black,
                          QFont()};
    ASSERT_FALSE(saveFigure(file, FigureFormat::Pdf, {press.calls(), look, QImage()}).has_value());

    QProcess reader;
    reader.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                      QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                      QStringLiteral("-sOutputFile=-"), file});
    ASSERT_TRUE(reader.waitForFinished(-1));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const std::string text = reader.readAllStandardOutput().toStdString();
    for (const char* label :
         {"x = -0.8259999999999998", "y = 0.564", "x = 0.8260000000000015", "y = -0.564"}) {
        EXPECT_NE(text.find(label), std::string::npos) << label << " not in:\n" << text;
    }
    EXPECT_EQ(text.find('\t'), std::string::npos) << text;
}

}  // namespace
