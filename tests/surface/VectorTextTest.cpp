// SPDX-License-Identifier: MIT
// The texts of the vector files against the picture's. An SVG text, drawn
// by a painter from nothing but its own attributes (family, size with its
// unit, weight, slant, x and baseline), is the text the raster surface
// prints; a PDF text is set at the size the picture's font has in dips and
// stands where the vector surface placed it. Each font in its own way:
// sized in points and in pixels, upright and slanted, light and bold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>

#include "export/FigureFile.h"
#include "export/PdfPage.h"
#include "export/VectorSurface.h"
#include "recording/RecordingSurface.h"
#include "support/RasterPage.h"

namespace {

using R = RecordingSurface;

// Two renderings of the same glyphs blend their edges a little differently;
// a glyph of another size, face or place differs by far more.
constexpr int kGlyphEdgeTolerance = 3;
// CSS and the PDF page both count 96 dips to the inch, and a point is a 72nd.
constexpr double kPointsPerDip = 72.0 / 96.0;
// The PDF writes its numbers to a few decimals.
constexpr double kPdfPrecision = 1.0e-4;

// A font as a test names it; made into a QFont only once the application runs.
struct FontCase {
    const char* name;
    const char* family;
    double points;  // 0 where it is sized in pixels
    int pixels;
    QFont::Weight weight;
    bool italic;
    const char* generic;  // the generic family the SVG names after the font
};

// The default font is the picture's own, as it comes.
QFont fontOf(const FontCase& c) {
    if (c.family == nullptr) return {};
    QFont font(QString::fromLatin1(c.family));
    if (c.points > 0) font.setPointSizeF(c.points);
    if (c.pixels > 0) font.setPixelSize(c.pixels);
    font.setWeight(c.weight);
    font.setItalic(c.italic);
    return font;
}

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.name;
}

const FontCase kFonts[] = {
    {"Default", nullptr, 0.0, 0, QFont::Normal, false, "sans-serif"},
    {"SerifInPoints", "DejaVu Serif", 13.5, 0, QFont::Normal, false, "serif"},
    {"BoldInPixels", "DejaVu Sans", 0.0, 15, QFont::Bold, false, "sans-serif"},
    {"ItalicMonoInPoints", "Liberation Mono", 10.5, 0, QFont::Light, true, "monospace"},
};

// The size in dips the raster's font has: what a painter draws it at on the
// picture's image, a point being 1/72 of an inch at the image's resolution.
double dipsOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    const QImage device(1, 1, QImage::Format_RGB32);
    return font.pointSizeF() * device.logicalDpiY() / 72.0;
}

// Texts where the frame leaves them and where it moves them: at the start,
// one line below it, in the middle on a point, past the right and the
// bottom edge from points off the area (which draw nothing), and cut by the left edge.
std::vector<R::Call> printingCalls() {
    return {
        R::PrintCall{{std::string("y =")}},
        R::PrintCall{{1.5f, std::string("and"), -2.25}},
        R::ScaleCall{-3, 3, 3, -3},
        R::PSetCall{0.5f, 0.5f},
        R::PrintCall{{std::string("x ="), -0.8259999999999998}},
        R::PSetCall{3.5f, -1.0f},
        R::PrintCall{{std::string("x ="), 0.8260000000000015}},
        R::PSetCall{1.0f, -3.5f},
        R::PrintCall{{2.0}},
        R::PSetCall{-3.2f, 1.5f},
        R::PrintCall{{-3.0}},
    };
}

std::vector<R::Call> withoutTexts(const std::vector<R::Call>& calls) {
    std::vector<R::Call> marks;
    for (const R::Call& call : calls) {
        if (!std::holds_alternative<R::PrintCall>(call)) marks.push_back(call);
    }
    return marks;
}

// What each Print of printingCalls() writes.
constexpr std::array<std::string_view, 6> kLines = {
    "y =", "1.5 and -2.25", "x = -0.8259999999999998", "x = 0.8260000000000015", "2", "-3",
};

FigureLook lookOf(const QFont& font, double ratio) {
    return {QSize(kSide, kSide), ratio, kPaper, kInk, font};
}

// One <text> as a renderer reads it.
struct WrittenText {
    std::string text;
    double x = 0.0;
    double baseline = 0.0;
    // The font-family's names in order, unquoted: the font, then a generic family.
    QStringList families;
    // The font-size in CSS pixels, from whatever unit it was written in; none for a unit unknown.
    std::optional<double> pixels;
    int weight = 0;
    bool italic = false;
};

// A CSS font-family list: names split at commas, their quotes and escapes undone.
QStringList cssFamilies(QStringView list) {
    QStringList names;
    for (const QStringView part : list.split(QLatin1Char(','))) {
        QString name = part.trimmed().toString();
        if (name.size() >= 2 && name.front() == QLatin1Char('\'') && name.back() == name.front())
            name = name.mid(1, name.size() - 2).replace(QLatin1String("\\'"), QLatin1String("'"));
        names.append(name);
    }
    return names;
}

std::optional<double> cssPixels(QStringView size) {
    const auto number = [&size](qsizetype unitLength) {
        return size.first(size.size() - unitLength).toDouble();
    };
    if (size.endsWith(QLatin1String("px"))) return number(2);
    if (size.endsWith(QLatin1String("pt"))) return number(2) / kPointsPerDip;
    bool isNumber = false;
    const double bare = size.toDouble(&isNumber);
    if (isNumber) return bare;
    return std::nullopt;
}

std::vector<WrittenText> svgTexts(const std::string& document) {
    std::vector<WrittenText> texts;
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() != QLatin1String("text")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        WrittenText t;
        t.x = a.value(QLatin1String("x")).toDouble();
        t.baseline = a.value(QLatin1String("y")).toDouble();
        t.families = cssFamilies(a.value(QLatin1String("font-family")));
        t.pixels = cssPixels(a.value(QLatin1String("font-size")));
        t.weight = a.hasAttribute(QLatin1String("font-weight"))
                       ? a.value(QLatin1String("font-weight")).toInt()
                       : static_cast<int>(QFont::Normal);
        t.italic = a.value(QLatin1String("font-style")) == QLatin1String("italic");
        t.text = xml.readElementText().toStdString();
        texts.push_back(t);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The font the SVG text names, at its size in dips on `device`.
QFont fontNamedBy(const WrittenText& t, const QImage& device) {
    QFont font;
    font.setFamilies(t.families);
    font.setPointSizeF(t.pixels.value_or(1.0) * 72.0 / device.logicalDpiY());
    font.setWeight(static_cast<QFont::Weight>(t.weight));
    font.setItalic(t.italic);
    return font;
}

// The picture's marks with the SVG's texts drawn over them by a painter.
QImage drawnFromTheSvg(const std::vector<R::Call>& calls, const FigureLook& look,
                       const std::vector<WrittenText>& texts) {
    QImage image = rasterImage(withoutTexts(calls), look);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(look.ink);
    for (const WrittenText& t : texts) {
        painter.setFont(fontNamedBy(t, image));
        painter.drawText(QPointF(t.x, t.baseline), QString::fromStdString(t.text));
    }
    return image;
}

int differingPixels(const QImage& actual, const QImage& expected) {
    EXPECT_EQ(actual.size(), expected.size());
    const auto differs = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > kGlyphEdgeTolerance ||
               std::abs(qGreen(a) - qGreen(b)) > kGlyphEdgeTolerance ||
               std::abs(qBlue(a) - qBlue(b)) > kGlyphEdgeTolerance;
    };
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            differing += differs(actual.pixel(x, y), expected.pixel(x, y)) ? 1 : 0;
        }
    }
    return differing;
}

class SvgText : public testing::TestWithParam<std::tuple<FontCase, double>> {};

TEST_P(SvgText, DrawnFromItsAttributesIsThePicturesText) {
    const auto& [fontCase, ratio] = GetParam();
    const QFont font = fontOf(fontCase);
    const FigureLook look = lookOf(font, ratio);
    const std::vector<R::Call> calls = printingCalls();
    const std::vector<WrittenText> texts = svgTexts(svgDocument(calls, look));

    std::vector<std::string> written;
    for (const WrittenText& t : texts) {
        written.push_back(t.text);
        ASSERT_TRUE(t.pixels.has_value()) << "a font-size in a unit no renderer here reads";
        EXPECT_DOUBLE_EQ(*t.pixels, dipsOf(font)) << "the size of \"" << t.text << "\" in dips";
        ASSERT_EQ(t.families.size(), 2) << t.families.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.families.front(), QFontInfo(font).family());
        // Where the font is missing, a reader draws the labels of the same kind.
        EXPECT_EQ(t.families.back().toStdString(), fontCase.generic);
    }
    ASSERT_EQ(written, std::vector<std::string>(kLines.begin(), kLines.end()));
    EXPECT_EQ(differingPixels(rasterImage(calls, look), drawnFromTheSvg(calls, look, texts)), 0)
        << "the SVG's texts, drawn as their attributes say, are not the picture's";
}

INSTANTIATE_TEST_SUITE_P(Fonts, SvgText,
                         testing::Combine(testing::ValuesIn(kFonts), testing::Values(1.0, 2.0)),
                         [](const testing::TestParamInfo<std::tuple<FontCase, double>>& row) {
                             return std::string(std::get<0>(row.param).name) + "_x" +
                                    std::to_string(static_cast<int>(std::get<1>(row.param)));
                         });

// Where the vector surface placed each text: its left and its baseline, in dips.
class PlacedTexts final : public VectorPage {
  public:
    void frame(const page::UserFrame& /*frame*/) override {}
    void line(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) override {}
    void point(float /*x*/, float /*y*/) override {}
    void circle(float /*x*/, float /*y*/, float /*radius*/) override {}
    void text(const PlacedText& text) override { origins.emplace_back(text.left, text.baseline); }
    std::vector<QPointF> origins;
};

// One text of a PDF's page: the size its font is set at and where its first
// glyph stands, both in the page's units, those its matrix takes to points.
struct SetText {
    double size = 0.0;
    QPointF origin;
};

struct PdfContent {
    // The page's matrix: its scale across and down.
    double scaleX = 0.0;
    double scaleY = 0.0;
    std::vector<SetText> texts;
};

// Every stream of the document, inflated where it is deflated.
std::vector<QByteArray> pdfStreams(const QByteArray& pdf) {
    std::vector<QByteArray> streams;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // "endstream" holds the word too.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
            at += 6;
            continue;
        }
        // The data begin after the keyword's line end, CR LF or LF.
        const qsizetype start = pdf.indexOf('\n', at) + 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        const bool deflated = pdf.mid(object, at - object).contains("/FlateDecode");
        const QByteArray data = pdf.mid(start, end - start);
        if (deflated) {
            // qUncompress reads the size first; it grows its buffer past a guess too small.
            QByteArray sized(4, '\0');
            qToBigEndian(static_cast<quint32>(data.size() * 4), sized.data());
            streams.push_back(qUncompress(sized + data));
        } else {
            streams.push_back(data);
        }
        at = end + 9;
    }
    return streams;
}

// A page's drawing is text with operators; a font's file, say, is not.
bool isPageContent(const QByteArray& stream) {
    const bool printable = std::all_of(stream.begin(), stream.end(), [](char c) {
        return (c >= ' ' && c <= '~') || c == '\n' || c == '\r' || c == '\t';
    });
    return printable && stream.contains(" Tf");
}

// The page's matrix and its texts: the operators cm, BT, Tf, Tm and the first Td of each text.
PdfContent pdfContent(const QByteArray& pdf) {
    PdfContent content;
    for (const QByteArray& stream : pdfStreams(pdf)) {
        if (!isPageContent(stream)) continue;
        std::vector<double> operands;
        double tmA = 1.0;
        double tmD = 1.0;
        QPointF tmOrigin;
        bool placed = true;
        for (const QByteArray& token : stream.simplified().split(' ')) {
            bool isNumber = false;
            const double value = token.toDouble(&isNumber);
            if (isNumber) {
                operands.push_back(value);
                continue;
            }
            const auto operand = [&operands](std::size_t fromEnd) {
                return operands.size() >= fromEnd ? operands[operands.size() - fromEnd] : 0.0;
            };
            if (token == "cm" && content.scaleX == 0.0) {
                content.scaleX = operand(6);
                content.scaleY = operand(3);
            } else if (token == "BT") {
                content.texts.emplace_back();
                placed = false;
            } else if (token == "Tf" && !content.texts.empty()) {
                content.texts.back().size = operand(1);
            } else if (token == "Tm") {
                tmA = operand(6);
                tmD = operand(3);
                tmOrigin = QPointF(operand(2), operand(1));
            } else if (token == "Td" && !placed && !content.texts.empty()) {
                content.texts.back().origin =
                    tmOrigin + QPointF(operand(2) * tmA, operand(1) * tmD);
                content.texts.back().size *= std::abs(tmD);
                placed = true;
            }
            operands.clear();
        }
    }
    return content;
}

class PdfText : public testing::TestWithParam<FontCase> {};

TEST_P(PdfText, IsSetAtThePicturesSizeWhereTheVectorSurfacePlacedIt) {
    const QFont font = fontOf(GetParam());
    const QSize area(kSide, kSide);
    const std::vector<R::Call> calls = printingCalls();

    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        PdfPage page(buffer, area, kPaper, kInk, font);
        ASSERT_TRUE(page.active());
        VectorSurface surface(area, font, page);
        for (const R::Call& call : calls) ASSERT_EQ(replay(call, surface), Status::Ok);
        ASSERT_TRUE(page.finish());
    }
    PlacedTexts placed;
    VectorSurface placing(area, font, placed);
    for (const R::Call& call : calls) ASSERT_EQ(replay(call, placing), Status::Ok);

    const PdfContent content = pdfContent(pdf);
    // The page counts in dips, y downwards: what it places is placed in dips.
    ASSERT_NEAR(content.scaleX, kPointsPerDip, kPdfPrecision);
    ASSERT_NEAR(content.scaleY, -kPointsPerDip, kPdfPrecision);
    ASSERT_EQ(content.texts.size(), placed.origins.size());
    for (std::size_t i = 0; i < content.texts.size(); ++i) {
        const SetText& text = content.texts[i];
        EXPECT_NEAR(text.size, dipsOf(font), kPdfPrecision) << "text " << i << ", in dips";
        EXPECT_NEAR(text.origin.x(), placed.origins[i].x(), kPdfPrecision) << "text " << i;
        EXPECT_NEAR(text.origin.y(), placed.origins[i].y(), kPdfPrecision)
            << "text " << i << ": its baseline";
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfText, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
