// SPDX-License-Identifier: MIT
// Print… as a user prints: under a real X server and window manager, Ctrl+P
// after a press opens Qt's print dialog on a private CUPS whose default
// queue is a cups-pdf printer, and Return prints. The page that comes out
// holds the figure at its size on screen, centred, its marks where the
// window has them; the document the program sent holds every crossing's
// label as text.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QImage>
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

// The labels of the two crossings, as the press prints them.
constexpr const char* kCrossingLabels[] = {"x = -0.8259999999999998", "y = 0.564",
                                           "x = 0.8260000000000015", "y = -0.564"};

std::vector<QPoint> inkOf(const QImage& image) {
    std::vector<QPoint> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < kInkGrey) ink.emplace_back(x, y);
        }
    }
    return ink;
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
    }

    [[nodiscard]] QImage grab(const QString& name,
                              const std::function<bool(const QImage&)>& ready) const {
        return program_->grabUntil(prefix_ + name + QStringLiteral(".png"), ready);
    }

    std::unique_ptr<PrintServer> server_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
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
    const QImage figure = page.copy(QRect(at, picture.size()));
    figure.save(prefix_ + QStringLiteral("printed-figure.png"));
    const std::vector<QRect> texts = FigureCheck::textBoxes();
    const QPoint first = firstUnmatchedInk(figure, picture, texts, 1.0);
    EXPECT_EQ(unmatchedInk(figure, picture, texts, 1.0), 0)
        << "the printed figure at " << at.x() << "," << at.y()
        << " differs from the picture, first at " << first.x() << "," << first.y();
    // Nothing printed beyond the figure, whose edges may fall on a pixel's middle.
    EXPECT_EQ(inkOf(page).size(),
              inkOf(page.copy(QRect(at, picture.size()).adjusted(-1, -1, 1, 1))).size())
        << "ink outside the figure";

    const QStringList documents = server_->documents();
    ASSERT_EQ(documents.size(), 1) << documents.join(u' ').toStdString();
    const ToolResult text =
        runTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("pdftotext"),
                {QStringLiteral("-raw"), documents.front(), QStringLiteral("-")});
    ASSERT_TRUE(text.ok()) << text.errors.toStdString();
    // Qt's printer writes the space glyph as a tab in its text map.
    const QString words = QString::fromUtf8(text.output).replace(u'\t', u' ');
    for (const char* label : kCrossingLabels) {
        EXPECT_TRUE(words.contains(QLatin1String(label))) << label << " in:\n"
                                                          << words.toStdString();
    }
}

}  // namespace
