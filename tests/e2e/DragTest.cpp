// SPDX-License-Identifier: MIT
// The figure dragged out of the window as a user drags it: under a real X
// server and window manager, the left button pressed on the picture, moved
// past the drag distance and over another program's window, and released
// there (XTest through xdotool, XDND between the two). The drop offers the
// picture's PNG, its SVG drawing, its words and, for file managers, a file
// of the picture that is there at the drop and gone once the program ends.
#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "TestArtefacts.h"
#include "XSession.h"
#include "XWindow.h"
#include "support/PressWords.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWaitMilliseconds = 30000;
// Where the drop target is put: clear of the program's window, which the
// window manager puts in the middle of the 1600 by 1200 screen.
constexpr int kTargetLeft = 1200;
constexpr int kTargetTop = 100;
// The steps of the pointer on its way, each past Qt's drag distance of 10 pixels.
constexpr int kSteps = 8;
// How long the target is listened to after each move of the pointer over it.
constexpr int kNudgeMilliseconds = 2000;

// The same size and colours, whatever alpha, colour space or resolution either records.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) | 0xff000000U) != (b.pixel(x, y) | 0xff000000U)) return false;
        }
    }
    return true;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Dragging : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
        ASSERT_TRUE(dropped_.isValid());
    }

    // The pointer to a point of the screen.
    [[nodiscard]] bool pointerTo(QPoint at) const {
        return session_
            ->run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())})
            .ok();
    }
    [[nodiscard]] bool button(const char* upOrDown) const {
        return session_
            ->run(QStringLiteral("xdotool"), {QString::fromLatin1(upOrDown), QStringLiteral("1")})
            .ok();
    }

    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
    std::optional<ProcessGuard> target_;
    QTemporaryDir dropped_;
    QString prefix_;
};

TEST_F(Dragging, ThePictureDropsAsItsImageDrawingWordsAndAFile) {
    QString failure;
    program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                    prefix_ + QStringLiteral("plotform.log"), failure);
    ASSERT_TRUE(program_) << failure.toStdString();
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage shot =
        program_->grabUntil(prefix_ + QStringLiteral("pressed.png"), [this](const QImage& s) {
            return program_->figureShown(s);
        });
    ASSERT_TRUE(program_->figureShown(shot));

    target_.emplace(QStringLiteral(PLOTFORM_DROP_TARGET), QStringList{dropped_.path()},
                    programEnvironment(session_->clientEnvironment()),
                    prefix_ + QStringLiteral("drop-target.log"));
    ASSERT_TRUE(target_->started()) << target_->errorText().toStdString();
    const std::optional<XWindow> target =
        XWindow::find(*session_, QStringLiteral("Drop target"), target_->pid(), kWaitMilliseconds);
    ASSERT_TRUE(target) << "the drop target showed no window";
    ASSERT_TRUE(session_
                    ->run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowmove"), target->id(), QString::number(kTargetLeft),
                           QString::number(kTargetTop)})
                    .ok());
    std::optional<XWindow::Geometry> into = target->geometry();
    const QDeadlineTimer placed(kWaitMilliseconds);
    while (into && into->position.x() < kTargetLeft && !placed.hasExpired()) {
        into = target->geometry();
    }
    ASSERT_TRUE(into && into->position.x() >= kTargetLeft) << "the drop target was not moved";
    const std::optional<XWindow::Geometry> from = program_->window().geometry();
    ASSERT_TRUE(from);

    const QPoint start = from->position + program_->centreOf(ProgramWindow::kPicture1);
    const QPoint end = into->position + QPoint(into->size.width() / 2, into->size.height() / 2);
    ASSERT_TRUE(pointerTo(start));
    ASSERT_TRUE(button("mousedown"));
    // On its way, a step at a time, as a hand moves it; the target says when it is over it.
    for (int step = 1; step <= kSteps; ++step) {
        ASSERT_TRUE(pointerTo(start + (end - start) * step / kSteps));
    }
    QByteArray said = target_->readOutputLine(kNudgeMilliseconds).trimmed();
    // Moved again until the drag has come over it: the pointer's last move may be its first.
    for (int nudge = 0; said != "entered" && nudge < kSteps; ++nudge) {
        ASSERT_TRUE(pointerTo(end + QPoint(nudge, nudge)));
        said = target_->readOutputLine(kNudgeMilliseconds).trimmed();
    }
    ASSERT_EQ(said.toStdString(), "entered") << "the drag never came over the target";
    static_cast<void>(session_->grabScreen(prefix_ + QStringLiteral("dragging.png")));
    ASSERT_TRUE(button("mouseup"));
    ASSERT_EQ(target_->readOutputLine(kWaitMilliseconds).trimmed().toStdString(), "dropped");
    ASSERT_TRUE(target_->waitForExit(kWaitMilliseconds));

    const QDir folder(dropped_.path());
    const QStringList formats =
        QString::fromUtf8(readAll(folder.filePath(QStringLiteral("formats.txt")))).split(u'\n');
    auto offered = [&](const char* format) {
        const qsizetype at = formats.indexOf(QLatin1String(format));
        return at < 0 ? QByteArray() : readAll(folder.filePath(QStringLiteral("%1.data").arg(at)));
    };
    const QImage picture = program_->picture(shot).convertToFormat(QImage::Format_RGB32);
    const QImage png =
        QImage::fromData(offered("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
    png.save(prefix_ + QStringLiteral("dropped.png"));
    EXPECT_TRUE(samePixels(png, picture))
        << "the PNG dropped is " << png.width() << "x" << png.height()
        << ", not the picture; formats: " << formats.join(u' ').toStdString();
    EXPECT_TRUE(offered("image/svg+xml").startsWith("<?xml"));
    EXPECT_EQ(offered("text/plain").toStdString(), kPressWords);
    const QString file = QString::fromUtf8(readAll(folder.filePath(QStringLiteral("file-exists"))));
    ASSERT_FALSE(file.isEmpty()) << "no file was offered, or it was not there at the drop";
    EXPECT_TRUE(samePixels(QImage(folder.filePath(QStringLiteral("dropped-file")), "PNG"), picture))
        << "the file dropped is not the picture";
    // In a folder of the program's own, which goes with it.
    const QFileInfo own(QFileInfo(file).absolutePath());
    EXPECT_EQ(own.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    closeThroughTheWindowManager(*program_, kWaitMilliseconds);
    EXPECT_FALSE(QFileInfo::exists(own.absoluteFilePath())) << "the drag's folder was left";
}

}  // namespace
