// SPDX-License-Identifier: MIT
// The figure as a file. The SVG carries every drawing operation with the
// press's own values, and an independent renderer draws it as the picture
// does; the PDF holds the printed lines in order and renders alike; the PNG
// is the picture's image. A write that fails leaves nothing behind, and one
// that succeeds never writes into the file it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "export/FigureFile.h"
#include "export/VectorSurface.h"
#include "raster/RasterSurface.h"
#include "recording/NumberText.h"
#include "support/PressFixture.h"
#include "support/RasterPage.h"

namespace {

using R = RecordingSurface;

// Room around a text's box where renderers may place its glyphs differently.
constexpr int kTextMargin = 2;
constexpr const char* kFormatNames[] = {"Png", "Svg", "Pdf"};
// The uid that owns nothing here, for the write that has no permission.
constexpr uid_t kNobody = 65534;

FigureLook look(double ratio = 1.0) {
    return {QSize(kSide, kSide), ratio, Qt::white, Qt::black, QFont()};
}

const RecordedPress& pressed() {
    static const RecordedPress press;
    return press;
}

// The boxes where the texts stand, in dips.
class TextBoxes final : public VectorPage {
  public:
    void frame(const page::UserFrame& /*frame*/) override {}
    void line(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) override {}
    void point(float /*x*/, float /*y*/) override {}
    void circle(float /*x*/, float /*y*/, float /*radius*/) override {}
    void text(const PlacedText& text) override {
        boxes.emplace_back(static_cast<int>(text.left), static_cast<int>(text.top), text.width,
                           text.height);
    }
    std::vector<QRect> boxes;
};

std::vector<QRect> textBoxes(const std::vector<R::Call>& calls) {
    TextBoxes page;
    VectorSurface surface(QSize(kSide, kSide), QFont(), page);
    for (const R::Call& call : calls) EXPECT_EQ(replay(call, surface), Status::Ok);
    return page.boxes;
}

bool inked(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Whether an inked pixel of `a` has an inked one at most a pixel away in `b`.
bool hasInkNear(const QImage& b, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (b.rect().contains(p) && inked(b.pixel(p))) return true;
        }
    }
    return false;
}

// Device pixels outside the texts where one image has ink and the other none
// within a pixel: what the eye would see as a mark that is missing or extra.
int visibleDifferences(const QImage& a, const QImage& b, const std::vector<QRect>& texts,
                       double ratio) {
    EXPECT_EQ(a.size(), b.size());
    int differences = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QPoint dip(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            const bool nearText = std::any_of(texts.begin(), texts.end(), [&dip](const QRect& box) {
                return box.adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin)
                    .contains(dip);
            });
            if (nearText) continue;
            if (inked(a.pixel(x, y)) != inked(b.pixel(x, y)) &&
                !(inked(a.pixel(x, y)) ? hasInkNear(b, x, y) : hasInkNear(a, x, y))) {
                ++differences;
            }
        }
    }
    return differences;
}

QImage pressImage(double ratio) {
    return rasterImage(pressed().calls(), look(ratio)).convertToFormat(QImage::Format_RGB32);
}

// Runs a tool to its end; its standard output, or a skip when it is not installed.
struct ToolResult {
    bool found = false;
    int status = -1;
    QByteArray output;
};
ToolResult runTool(const QString& program, const QStringList& arguments) {
    ToolResult result;
    if (QStandardPaths::findExecutable(program).isEmpty()) return result;
    result.found = true;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return result;
    result.status = process.exitCode();
    result.output = process.readAllStandardOutput();
    return result;
}

class FigureFile : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    [[nodiscard]] QString path(const QString& name) const { return dir_.filePath(name); }

    void save(const QString& name, FigureFormat format, double ratio = 1.0) {
        const std::optional<QString> failure =
            saveFigure(path(name), format, {pressed().calls(), look(ratio), QImage()});
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }

    QTemporaryDir dir_;
};

// One operation as the SVG gives it back, its numbers read as floats.
struct Element {
    Operation op;
    std::vector<float> values;
};

float floatOf(QStringView text) {
    const std::string s = text.toString().toStdString();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    EXPECT_TRUE(ec == std::errc{} && end == s.data() + s.size()) << s;
    return value;
}

struct ParsedSvg {
    std::vector<Element> elements;
    std::vector<std::string> texts;
    // Each number attribute as it was written, to check its form.
    std::vector<std::pair<std::string, float>> written;
};

ParsedSvg parseSvg(const std::string& document) {
    ParsedSvg parsed;
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    auto values = [&parsed, &xml](std::initializer_list<const char*> names) {
        std::vector<float> out;
        for (const char* name : names) {
            const QStringView text = xml.attributes().value(QLatin1String(name));
            out.push_back(floatOf(text));
            parsed.written.emplace_back(text.toString().toStdString(), out.back());
        }
        return out;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("line")) {
            parsed.elements.push_back({Operation::Line, values({"x1", "y1", "x2", "y2"})});
        } else if (name == QLatin1String("use")) {
            parsed.elements.push_back({Operation::PSet, values({"x", "y"})});
        } else if (name == QLatin1String("circle")) {
            parsed.elements.push_back({Operation::Circle, values({"cx", "cy", "r"})});
        } else if (name == QLatin1String("text")) {
            parsed.texts.push_back(xml.readElementText().toStdString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return parsed;
}

// The press's own Lines, PSets and Circles, and its printed lines.
ParsedSvg expectedFromPress() {
    ParsedSvg expected;
    for (const R::Call& call : pressed().calls()) {
        if (const auto* l = std::get_if<R::LineCall>(&call)) {
            expected.elements.push_back({Operation::Line, {l->x1, l->y1, l->x2, l->y2}});
        } else if (const auto* p = std::get_if<R::PSetCall>(&call)) {
            expected.elements.push_back({Operation::PSet, {p->x, p->y}});
        } else if (const auto* c = std::get_if<R::CircleCall>(&call)) {
            expected.elements.push_back({Operation::Circle, {c->x, c->y, c->radius}});
        } else if (const auto* print = std::get_if<R::PrintCall>(&call)) {
            std::string line;
            for (const R::Item& item : print->items) {
                if (!line.empty()) line += ' ';
                std::visit(
                    [&line](const auto& v) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                            line += v;
                        } else {
                            line += numberText(v);
                        }
                    },
                    item);
            }
            expected.texts.push_back(line);
        }
    }
    return expected;
}

TEST(FigureFormatOfName, TakesTheExtensionInAnyCase) {
    EXPECT_EQ(formatOfName(QStringLiteral("a.png")), FigureFormat::Png);
    EXPECT_EQ(formatOfName(QStringLiteral("/x/y.SVG")), FigureFormat::Svg);
    EXPECT_EQ(formatOfName(QStringLiteral("figure.v2.Pdf")), FigureFormat::Pdf);
    EXPECT_EQ(formatOfName(QStringLiteral("a.jpg")), std::nullopt);
    EXPECT_EQ(formatOfName(QStringLiteral("png")), std::nullopt);
    EXPECT_EQ(formatOfName(QStringLiteral("a.png.txt")), std::nullopt);
}

TEST_F(FigureFile, SvgHoldsEveryOperationOnceInOrderWithThePressValues) {
    ASSERT_FALSE(pressed().outcome.has_value());
    const ParsedSvg svg = parseSvg(svgDocument(pressed().calls(), look()));
    const ParsedSvg expected = expectedFromPress();
    ASSERT_EQ(svg.elements.size(), expected.elements.size());
    ASSERT_EQ(svg.elements.size(), 34u + 10019u + 2u);
    for (std::size_t i = 0; i < expected.elements.size(); ++i) {
        ASSERT_EQ(svg.elements[i].op, expected.elements[i].op) << "element " << i;
        ASSERT_EQ(svg.elements[i].values.size(), expected.elements[i].values.size());
        for (std::size_t v = 0; v < expected.elements[i].values.size(); ++v) {
            ASSERT_EQ(bitsOf(svg.elements[i].values[v]), bitsOf(expected.elements[i].values[v]))
                << "element " << i << " value " << v;
        }
    }
    EXPECT_EQ(svg.texts, expected.texts);
    // Each number in its shortest form: the one the press's transcript writes.
    for (const auto& [text, value] : svg.written) ASSERT_EQ(text, numberText(value));
}

TEST_F(FigureFile, SvgRendersAsThePictureDrawsOutsideTheTexts) {
    const std::vector<QRect> texts = textBoxes(pressed().calls());
    save(QStringLiteral("figure.svg"), FigureFormat::Svg);
    for (const double ratio : {1.0, 2.0}) {
        const QString png = path(QStringLiteral("svg-%1.png").arg(ratio));
        const ToolResult run =
            runTool(QStringLiteral("rsvg-convert"),
                    {QStringLiteral("-z"), QString::number(ratio), QStringLiteral("-o"), png,
                     path(QStringLiteral("figure.svg"))});
        if (!run.found) GTEST_SKIP() << "rsvg-convert is not installed";
        ASSERT_EQ(run.status, 0);
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(visibleDifferences(rendered, pressImage(ratio), texts, ratio), 0)
            << "at ratio " << ratio;
    }
}

TEST_F(FigureFile, PdfHoldsThePrintedLinesInOrderAndRendersAsThePictureDraws) {
    save(QStringLiteral("figure.pdf"), FigureFormat::Pdf);
    const QString pdf = path(QStringLiteral("figure.pdf"));
    const ToolResult text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.found) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(text.status, 0);
    // Labels on one baseline come out as one line: the words are compared, in order.
    const QStringList words =
        QString::fromUtf8(text.output)
            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList expected;
    for (const std::string& line : expectedFromPress().texts) {
        expected += QString::fromStdString(line).split(QLatin1Char(' '));
    }
    EXPECT_EQ(words, expected);

    const ToolResult page =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, path(QStringLiteral("pdf"))});
    ASSERT_TRUE(page.found);
    ASSERT_EQ(page.status, 0);
    // The page is the area rounded up to whole points: what lies beyond it is paper.
    const QImage rendered = QImage(path(QStringLiteral("pdf.png")));
    ASSERT_GE(rendered.width(), kSide);
    ASSERT_LE(rendered.width(), kSide + 1);
    const QImage cut = rendered.copy(0, 0, kSide, kSide).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(visibleDifferences(cut, pressImage(1.0), textBoxes(pressed().calls()), 1.0), 0);
}

TEST_F(FigureFile, PngIsTheImageWithItsResolution) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const QString name = QStringLiteral("figure-%1.png").arg(ratio);
        save(name, FigureFormat::Png, ratio);
        const QImage read = QImage(path(name));
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), pressImage(ratio));
        // 96 dips to the inch, `ratio` pixels to the dip.
        EXPECT_EQ(read.dotsPerMeterX(), std::lround(96.0 / 0.0254 * ratio));
        EXPECT_EQ(read.dotsPerMeterY(), read.dotsPerMeterX());
    }
}

TEST_F(FigureFile, SavingAgainReplacesTheEarlierFileWhole) {
    QFile earlier(path(QStringLiteral("figure.svg")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(1 << 20, 'x'));
    earlier.close();
    save(QStringLiteral("figure.svg"), FigureFormat::Svg);
    QFile saved(path(QStringLiteral("figure.svg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), svgDocument(pressed().calls(), look()));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("figure.svg")});
}

// The new file is written beside the old and renamed over its name: the old
// file itself is never written, so another name for it, or a reader that
// has it open, still reads it as it was.
TEST_F(FigureFile, SavingLeavesTheOldFileAsItWasToItsOtherNamesAndReaders) {
    const QByteArray earlier("an earlier file\n");
    const QString name = path(QStringLiteral("figure.svg"));
    const QString otherName = path(QStringLiteral("kept.svg"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    ASSERT_EQ(link(QFile::encodeName(name).constData(), QFile::encodeName(otherName).constData()),
              0);
    QFile reader(name);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    save(QStringLiteral("figure.svg"), FigureFormat::Svg);

    EXPECT_EQ(reader.readAll(), earlier) << "a reader of the old file saw it change";
    QFile other(otherName);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), earlier) << "the old file's other name saw it change";
    QFile saved(name);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), svgDocument(pressed().calls(), look()));
}

// A failed write in each of its steps: the reason is told, nothing new is left
// in the folder and an earlier file of the name is as it was.
class FailedWrite : public FigureFile, public testing::WithParamInterface<FigureFormat> {
  protected:
    static constexpr std::string_view kEarlier = "an earlier file\n";

    void SetUp() override {
        FigureFile::SetUp();
        // Open to all on the way down: a child that gave up the superuser
        // meets the folder's own permissions, not a locked parent's.
        ASSERT_TRUE(QFile::setPermissions(
            dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadOther | QFileDevice::ExeOther));
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
        QFile earlier(target());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(kEarlier.data(), static_cast<qint64>(kEarlier.size()));
    }

    [[nodiscard]] QString folder() const { return path(QStringLiteral("folder")); }
    [[nodiscard]] QString target() const {
        return folder() + QStringLiteral("/figure.") +
               QLatin1String(kFormatNames[static_cast<int>(GetParam())]).toString().toLower();
    }

    [[nodiscard]] std::optional<QString> saveTo(const QString& file) const {
        return saveFigure(file, GetParam(), {pressed().calls(), look(), QImage()});
    }

    // Runs the save in a child process, changed by `limit` first; its status
    // is 0 when the save failed for `reason`.
    template <class Limit>
    int saveInChild(Limit limit, const QString& reason) const {
        const pid_t child = fork();
        if (child == 0) {
            if (!limit()) _exit(3);
            const std::optional<QString> failure = saveTo(target());
            _exit(!failure ? 1 : failure->contains(reason) ? 0 : 2);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void expectEarlierFileAlone() const {
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(target()).fileName()});
        QFile earlier(target());
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll().toStdString(), kEarlier);
    }
};

TEST_P(FailedWrite, NoFolder) {
    const QString missing = path(QStringLiteral("gone/figure.png"));
    const std::optional<QString> failure = saveTo(missing);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
    expectEarlierFileAlone();
}

// A folder that takes no new file: the save fails there, though the old file
// itself could be written in place.
TEST_P(FailedWrite, NoPermission) {
    ASSERT_TRUE(QFile::setPermissions(target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    // The superuser writes anywhere: the child gives that up first.
    const int status = saveInChild(
        [] {
            return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
        },
        QStringLiteral("Permission denied"));
    QFile::setPermissions(folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(status, 0) << "1: saved, 2: another reason, 3: could not give up the superuser";
    expectEarlierFileAlone();
}

TEST_P(FailedWrite, FullDisk) {
    // A disk with room for one page: the temporary file's writes fail past it.
    const int status = saveInChild(
        [] {
            constexpr rlim_t kRoom = 4096;
            const rlimit limit{kRoom, kRoom};
            return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        QStringLiteral("large"));
    EXPECT_EQ(status, 0) << "1: saved, 2: another reason, 3: no limit";
    expectEarlierFileAlone();
}

TEST_P(FailedWrite, NameOfAFolder) {
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("figure.x")));
    const std::optional<QString> failure = saveTo(folder() + QStringLiteral("/figure.x"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/figure.x")).isDir());
    ASSERT_TRUE(QDir(folder()).rmdir(QStringLiteral("figure.x")));
    expectEarlierFileAlone();
}

std::string formatName(const testing::TestParamInfo<FigureFormat>& row) {
    return std::string(kFormatNames[static_cast<int>(row.param)]);
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedWrite,
                         testing::Values(FigureFormat::Png, FigureFormat::Svg, FigureFormat::Pdf),
                         formatName);

}  // namespace
