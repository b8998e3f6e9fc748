// SPDX-License-Identifier: MIT
// Print… as a user prints: under a real X server and window manager, Ctrl+P
// after a press opens Qt's print dialog on a private CUPS whose default
// queue is a cups-pdf printer, and Return prints. The page that comes out
// holds the figure at its size on screen, centred, its marks where the
// window has them, and every crossing's label as text, as the press prints
// it; so does the document the program sent.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FigureCheck.h"
#include "InkMatch.h"
#include "PrintServer.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "TestArtefacts.h"
#include "ToolRun.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;
constexpr int kPrintMilliseconds = 60000;
// How far from the page's centre the figure may stand: the printer's margins
// need not be even.
constexpr int kCentreSlack = 40;
constexpr int kInkGrey = 128;
// The blank pixels round the picture a mark on its edge may be printed on.
constexpr int kEdge = 1;

// The two crossings' marks print two lines each; the axes' labels are bare numbers.
constexpr int kCrossingLines = 4;

// The lines the crossings' marks print, as a press prints them: the Print
// calls of the trace that start with a text, their items joined by a space.
QStringList crossingLabels(const QByteArray& trace) {
    static const QRegularExpression kItem(QStringLiteral("\"([^\"]*)\"|[df]:(\\S+)"));
    QStringList labels;
    for (const QByteArray& line : trace.split('\n')) {
        if (!line.startsWith("Print \"")) continue;
        QStringList items;
        auto match = kItem.globalMatch(QString::fromUtf8(line.mid(sizeof("Print"))));
        while (match.hasNext()) {
            const QRegularExpressionMatch item = match.next();
            items << (item.hasCaptured(1) ? item.captured(1) : item.captured(2));
        }
        labels << items.join(u' ');
    }
    return labels;
}

// The lines of a PDF's text, as pdftotext reads them in the order drawn.
QStringList textLines(const QString& pdf, QString& failure) {
    const ToolResult text =
        runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("pdftotext"),
                {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.ok()) failure = QString::fromUtf8(text.errors);
    return QString::fromUtf8(text.output).split(u'\n');
}

std::vector<QPoint> inkOf(const QImage& image) {
    std::vector<QPoint> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < kInkGrey) ink.emplace_back(x, y);
        }
    }
    return ink;
}

// The image with a blank border of kEdge pixels round it.
QImage withEdge(const QImage& image) {
    QImage framed(image.size() + QSize(2 * kEdge, 2 * kEdge), QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(QPoint(kEdge, kEdge), image);
    return framed;
}

// Where the picture's ink best covers the page's, near the page's centre:
// the top-left corner of the picture on the page.
QPoint bestPlace(const QImage& page, const QImage& picture) {
    const std::vector<QPoint> ink = inkOf(picture);
    const QPoint centred((page.width() - picture.width()) / 2,
                         (page.height() - picture.height()) / 2);
    QPoint best = centred;
    long bestCount = -1;
    for (int dy = -kCentreSlack; dy <= kCentreSlack; ++dy) {
        for (int dx = -kCentreSlack; dx <= kCentreSlack; ++dx) {
            const QPoint at = centred + QPoint(dx, dy);
            const long count = std::count_if(ink.begin(), ink.end(), [&](QPoint p) {
                const QPoint q = p + at;
                return page.rect().contains(q) && qGray(page.pixel(q)) < kInkGrey;
            });
            if (count > bestCount) {
                bestCount = count;
                best = at;
            }
        }
    }
    return best;
}

class Printing : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        PrintServer::Start start = PrintServer::start(prefix_);
        if (!start.server) {
            GTEST_SKIP() << "no print server can run here: " << start.unavailable.toStdString();
        }
        server_ = std::move(start.server);
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "pdftoppm", "pdftotext"}) {
            ASSERT_TRUE(toolInstalled(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
        const ToolResult trace =
            runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral(PLOTFORM_TRACE), {});
        ASSERT_TRUE(trace.ok()) << trace.errors.toStdString();
        labels_ = crossingLabels(trace.output);
        ASSERT_EQ(labels_.size(), kCrossingLines) << labels_.join(u'|').toStdString();
    }

    [[nodiscard]] QImage grab(const QString& name,
                              const std::function<bool(const QImage&)>& ready) const {
        return program_->grabUntil(prefix_ + name + QStringLiteral(".png"), ready);
    }

    std::unique_ptr<PrintServer> server_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
    QStringList labels_;
};

TEST_F(Printing, CtrlPPrintsTheFigureAtItsSizeCentredWithItsLabelsAsText) {
    QString failure;
    program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                    prefix_ + QStringLiteral("plotform.log"), failure, {},
                                    server_->clientEnvironment(session_->clientEnvironment()));
    ASSERT_TRUE(program_) << failure.toStdString();
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage shot = grab(QStringLiteral("pressed"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot));

    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+p")));
    const std::optional<XWindow> dialog =
        XWindow::find(*session_, QStringLiteral("Print"), program_->process().pid(),
                      ProgramWindow::kWaitMilliseconds);
    ASSERT_TRUE(dialog) << "Ctrl+P showed no print dialog";
    ASSERT_TRUE(dialog->activate());
    static_cast<void>(dialog->grabWithFrame(prefix_ + QStringLiteral("dialog.png")));
    // Its default button prints on the default queue.
    ASSERT_TRUE(dialog->pressKey(QStringLiteral("Return")));

    const std::optional<QString> printed =
        server_->printed(QStringLiteral("Form1"), kPrintMilliseconds);
    ASSERT_TRUE(printed) << "nothing was printed";
    const QString pagePrefix = prefix_ + QStringLiteral("printed");
    const ToolResult raster =
        runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-aa"),
                 QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), *printed, pagePrefix});
    ASSERT_TRUE(raster.ok()) << raster.errors.toStdString();
    const QImage page =
        QImage(pagePrefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QImage picture = program_->picture(shot).convertToFormat(QImage::Format_RGB32);
    const QPoint at = bestPlace(page, picture);
    // The figure's edges may fall on a pixel's middle: a mark along one may
    // be printed a pixel past it, so both are compared with a pixel round them.
    const QRect printedArea = QRect(at, picture.size()).adjusted(-kEdge, -kEdge, kEdge, kEdge);
    const QImage figure = page.copy(printedArea);
    figure.save(prefix_ + QStringLiteral("printed-figure.png"));
    std::vector<QRect> texts = FigureCheck::textBoxes();
    for (QRect& box : texts) box.translate(kEdge, kEdge);
    const QImage shown = withEdge(picture);
    const QPoint first = firstUnmatchedInk(figure, shown, texts, 1.0);
    EXPECT_EQ(unmatchedInk(figure, shown, texts, 1.0), 0)
        << "the printed figure at " << at.x() << "," << at.y()
        << " differs from the picture, first at " << first.x() - kEdge << "," << first.y() - kEdge;
    EXPECT_EQ(inkOf(page).size(), inkOf(figure).size()) << "ink outside the figure";

    QString unread;
    const QStringList printedLines = textLines(*printed, unread);
    ASSERT_TRUE(unread.isEmpty()) << unread.toStdString();
    for (const QString& label : labels_) {
        EXPECT_TRUE(printedLines.contains(label))
            << label.toStdString() << " is not a line of the printed text:\n"
            << printedLines.join(u'\n').toStdString();
    }

    const QStringList documents = server_->documents();
    ASSERT_EQ(documents.size(), 1) << documents.join(u' ').toStdString();
    // Qt's printer writes the space glyph as a tab in the sent document's text map.
    const QStringList sentLines = textLines(documents.front(), unread)
                                      .replaceInStrings(QStringLiteral("\t"), QStringLiteral(" "));
    ASSERT_TRUE(unread.isEmpty()) << unread.toStdString();
    for (const QString& label : labels_) {
        EXPECT_TRUE(sentLines.contains(label))
            << label.toStdString() << " is not a line of the sent text:\n"
            << sentLines.join(u'\n').toStdString();
    }
}

}  // namespace
