// SPDX-License-Identifier: MIT
// A picture that cannot have its image. On a screen of ratio 12 the image
// would be 4,428 device pixels a side, past the largest the picture takes: a
// press stops at its first operation with one message saying why, and the
// window goes on. Back on a screen of ratio 1 the picture has its image
// again, shows what it held, and the next press draws the figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "support/MessageBoxWatcher.h"
#include "picture/PictureBox.h"
#include "raster/RasterSurface.h"

namespace {

constexpr double kPastTheCap = 12.0;
static_assert(369 * kPastTheCap > RasterSurface::kMaxImageSide);

class NoImage : public FormTest, public testing::WithParamInterface<bool> {
  protected:
    // The form on the screen of that ratio, its picture made anew there.
    void moveTo(double ratio) {
        QScreen* target = nullptr;
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() == ratio) target = screen;
        }
        ASSERT_NE(target, nullptr) << "no screen at ratio " << ratio;
        static_cast<void>(form_.winId());
        form_.windowHandle()->setScreen(target);
        form_.move(target->geometry().topLeft() + QPoint(20, 20));
        if (picture_ == nullptr) {
            ASSERT_NO_FATAL_FAILURE(showForm(form_));
        }
        ASSERT_TRUE(QTest::qWaitFor([this, ratio] {
            return picture_->devicePixelRatioF() == ratio;
        }));
        picture_->repaint();
    }

    // Whether the picture paints nothing but paper inside its focus mark.
    [[nodiscard]] bool paintsPaperOnly() const {
        constexpr int kMark = 2;
        QImage painted(picture_->size(), QImage::Format_RGB32);
        painted.fill(Qt::red);
        picture_->render(&painted);
        const QRgb paper = picture_->palette().color(QPalette::Base).rgb();
        for (int y = kMark; y < painted.height() - kMark; ++y) {
            for (int x = kMark; x < painted.width() - kMark; ++x) {
                if (painted.pixel(x, y) != paper) return false;
            }
        }
        return true;
    }

    PlotForm form_;
};

TEST_P(NoImage, APressSaysWhyAndThePressAfterTheImageIsBackDraws) {
    const bool drawnBefore = GetParam();
    QImage held;
    if (drawnBefore) {
        ASSERT_NO_FATAL_FAILURE(moveTo(1.0));
        press();
        held = picture().copy();
        ASSERT_EQ(held, figureLikePicture());
    }

    ASSERT_NO_FATAL_FAILURE(moveTo(kPastTheCap));
    EXPECT_FALSE(picture_->raster().hasImage());
    EXPECT_TRUE(paintsPaperOnly()) << "without an image the picture shows something else";
    MessageBoxWatcher watcher;
    press();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen().front().text.toStdString(),
              "The operation Scale failed on Picture1: it could not get the memory it needs.");
    EXPECT_EQ(watcher.seen().front().icon, QMessageBox::Critical);
    QTest::qWait(0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_TRUE(com1_->isEnabled());

    ASSERT_NO_FATAL_FAILURE(moveTo(1.0));
    ASSERT_TRUE(picture_->raster().hasImage());
    if (drawnBefore) {
        EXPECT_EQ(picture(), held) << "what the picture held before is lost";
    } else {
        EXPECT_EQ(picture(), surfaceLikePicture().image()) << "not blank";
    }
    press();
    EXPECT_EQ(watcher.seen().size(), 1u) << "a press with an image showed a message";
    EXPECT_EQ(picture(), figureLikePicture());
}

INSTANTIATE_TEST_SUITE_P(Picture, NoImage, testing::Bool(), [](const auto& row) {
    return std::string(row.param ? "DrawnBeforeTheMove" : "BlankBeforeTheMove");
});

}  // namespace
