// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "plot/PlotScript.h"
#include "support/FailingSurface.h"
#include "picture/PictureBox.h"
#include "raster/RasterSurface.h"

// What the screen shows of the picture: the window's flushed pixels, not the
// picture's backing image, so a repaint still pending does not count.
[[nodiscard]] inline QImage shownOnScreen(const PictureBox& picture) {
    QWidget* window = picture.window();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(picture.mapTo(window, QPoint(0, 0)) * ratio, picture.size() * ratio);
    return shot.toImage().copy(area).convertToFormat(QImage::Format_RGB32);
}

// Puts the form's window on the screen of that device pixel ratio, near its
// corner: before the form is shown, or after, which moves it there.
inline void moveToScreenAt(QWidget& form, double ratio) {
    QScreen* screen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens()) {
        if (candidate->devicePixelRatio() == ratio) {
            screen = candidate;
            break;
        }
    }
    ASSERT_NE(screen, nullptr) << "no screen at ratio " << ratio;
    static_cast<void>(form.winId());
    form.windowHandle()->setScreen(screen);
    form.move(screen->geometry().topLeft() + QPoint(20, 20));
}

// A test of a shown form: its two controls found by their names, a press of
// Com1 as a mouse click, and the figure a press would draw on a fresh picture.
class FormTest : public testing::Test {
  protected:
    // Shows the form, waits until it is exposed and finds Picture1 and Com1.
    void showForm(QWidget& form) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        picture_ = form.findChild<PictureBox*>(QStringLiteral("Picture1"));
        com1_ = form.findChild<QPushButton*>(QStringLiteral("Com1"));
        ASSERT_NE(picture_, nullptr);
        ASSERT_NE(com1_, nullptr);
    }

    void press() { QTest::mouseClick(com1_, Qt::LeftButton); }
    [[nodiscard]] QImage picture() const { return picture_->raster().image(); }

    // A fresh surface set up like Picture1's: size, pixel ratio, colours and font.
    [[nodiscard]] RasterSurface surfaceLikePicture() const {
        return {picture_->raster().areaSize(), picture_->devicePixelRatioF(),
                picture_->palette().color(QPalette::Base),
                picture_->palette().color(QPalette::Text), picture_->font()};
    }

    // The image one press leaves on such a surface, stopped by `failing` if given.
    [[nodiscard]] QImage figureLikePicture(
        std::optional<FailingSurface::Rule> failing = std::nullopt) const {
        RasterSurface surface = surfaceLikePicture();
        // A rule past the last operation lets the whole press through.
        constexpr FailingSurface::Rule kNever{~std::size_t{0}, std::nullopt, 0};
        FailingSurface front(surface, failing.value_or(kNever));
        PlotState state;
        static_cast<void>(runPlotScript(state, front));
        return surface.image().copy();
    }

    PictureBox* picture_ = nullptr;
    QPushButton* com1_ = nullptr;
};
