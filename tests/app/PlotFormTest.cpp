// SPDX-License-Identifier: MIT
// The window: its caption, layout in twips turned into pixels, tab order, icon,
// and what a press of Com1 does to Picture1.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "picture/PictureBox.h"

namespace {

// Shows a new form for each test and examines it through picture_ and com1_, the controls the base
// fixture provides. The drawing tests call press() and compare the pixels of picture() with
// figureLikePicture(), the image expected of one press. Two plain tests stand apart from the
// fixture because they need no shown window: one checks the twips arithmetic, the other a form
// that is never shown.
class PlotFormTest : public FormTest {
  protected:
    // googletest builds a new fixture object for each test, so ink drawn in one test cannot reach
    // the next.
    void SetUp() override { showForm(form_); }

    PlotForm form_;
};

TEST_F(PlotFormTest, Captions) {
    EXPECT_EQ(form_.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(com1_->text(), QStringLiteral("Построить"));
    EXPECT_EQ(com1_->accessibleName(), QStringLiteral("Построить"));
}

struct TwipCase {
    int twips, pixels;
};

// At the default scale a pixel is 15 twips: 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53 gives 1. The
// larger cases are edges that Geometry checks too, such as 5844 / 15 = 389.6 for the form's width
// of 390.
TEST(PlotFormLayout, TwipsRoundToTheNearestPixel) {
    const TwipCase cases[] = {{0, 0},      {7, 0},      {8, 1},      {15, 1},     {120, 8},
                              {5652, 377}, {3972, 265}, {6132, 409}, {5844, 390}, {6324, 422}};
    for (const TwipCase& c : cases)
        EXPECT_EQ(PlotForm::twipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST_F(PlotFormTest, Geometry) {
    struct Row {
        const char* name;
        QRect actual, expected;
    };
    const Row rows[] = {
        {"client area", QRect(QPoint(0, 0), form_.size()), QRect(0, 0, 390, 422)},
        {"Picture1", picture_->geometry(), QRect(8, 8, 369, 369)},
        {"Com1", com1_->geometry(), QRect(112, 392, 153, 17)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.name;
    // QRect::right() is left + width - 1, here 376, so 1 is added to reach the edge itself.
    // bottom() below works the same way, 408 + 1.
    EXPECT_EQ(picture_->geometry().right() + 1, 377);
    EXPECT_EQ(com1_->geometry().bottom() + 1, 409);
}

TEST_F(PlotFormTest, SizeIsFixed) {
    EXPECT_EQ(form_.minimumSize(), QSize(390, 422));
    EXPECT_EQ(form_.maximumSize(), QSize(390, 422));
    // Equal minimum and maximum sizes make Qt clamp this request, so the controls must stay where
    // they were too.
    form_.resize(600, 600);
    EXPECT_EQ(form_.size(), QSize(390, 422));
    EXPECT_EQ(picture_->geometry(), QRect(8, 8, 369, 369));
    EXPECT_FALSE(form_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
        << "a fixed window offers no maximise button";
    EXPECT_TRUE(form_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form_.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(PlotFormTest, TabOrderIsPicture1ThenCom1) {
    EXPECT_EQ(picture_->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(com1_->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(picture_->nextInFocusChain(), com1_);
}

// Every size a desktop installs, from app/icons, up to the largest a window
// offers, once the first frame is out.
TEST_F(PlotFormTest, IconHasEverySize) {
    // Runs the event loop while waiting, as the icon may be set only some time after the window is
    // shown.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return !form_.windowIcon().isNull();
    }));
    const QList<QSize> sizes = form_.windowIcon().availableSizes();
    const QDir icons(QStringLiteral(PLOTFORM_ICONS), QStringLiteral("plotform-*.png"));
    // Without this a wrong path would leave the loop with no files to check.
    ASSERT_FALSE(icons.entryList().isEmpty());
    qsizetype offered = 0;
    for (const QString& file : icons.entryList()) {
        const QSize size = QImage(icons.filePath(file)).size();
        if (size.width() > PLOTFORM_LARGEST_WINDOW_ICON) {
            EXPECT_FALSE(sizes.contains(size))
                << file.toStdString() << " is too large for a window";
            continue;
        }
        ++offered;
        EXPECT_TRUE(sizes.contains(size)) << file.toStdString();
    }
    // The loop shows that each file small enough is offered; equal counts show that the icon has
    // no size beyond those.
    EXPECT_EQ(sizes.size(), offered);
}

// Nothing of the icon is read before the window is shown.
TEST(PlotFormIcon, WaitsForTheWindowToBeShown) {
    const PlotForm form;
    EXPECT_TRUE(form.windowIcon().isNull());
}

// A desktop matches the window to its entry by these: the desktop file name on
// Wayland, the application name (the window class) on X11.
TEST_F(PlotFormTest, NamesItsDesktopEntry) {
    // completeBaseName() drops only the last suffix, so a.b.desktop would give a.b.
    const QString entry = QFileInfo(QStringLiteral(PLOTFORM_DESKTOP_ENTRY)).completeBaseName();
    EXPECT_EQ(QGuiApplication::desktopFileName(), entry);
    EXPECT_EQ(QCoreApplication::applicationName(), entry);
}

TEST_F(PlotFormTest, PictureIsBlankBeforeAPress) {
    const QImage& image = picture();
    const QRgb paper = picture_->palette().color(QPalette::Base).rgb();
    for (int y = 0; y < image.height(); ++y) {
        // ASSERT stops at the first wrong pixel, where EXPECT could report all 369 * 369 of them.
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), paper);
    }
}

TEST_F(PlotFormTest, OnePressDrawsTheFigure) {
    press();
    EXPECT_EQ(picture(), figureLikePicture());
    const QRgb ink = picture_->palette().color(QPalette::Text).rgb();
    // The middle of 369 pixels is (369 - 1) / 2 = 184, where the two axes cross.
    EXPECT_EQ(picture().pixel(184, 184), ink);
}

TEST_F(PlotFormTest, SecondPressDrawsOverTheFirst) {
    // Before Scale the units are pixels; the figure never reaches (360, 10).
    const QRgb ink = picture_->palette().color(QPalette::Text).rgb();
    ASSERT_EQ(picture_->surface().PSet(360, 10), Status::Ok);
    QImage expected = figureLikePicture();
    // The dot set before the press must survive it: a press draws over what is there and clears
    // nothing.
    expected.setPixel(360, 10, ink);

    press();
    // copy() takes the pixels themselves, so the second press cannot alter the image it is
    // compared with.
    const QImage once = picture().copy();
    EXPECT_EQ(once, expected);
    press();
    EXPECT_EQ(picture(), once);
    EXPECT_EQ(picture().pixel(360, 10), ink);
}

TEST_F(PlotFormTest, PaintingShowsThePicture) {
    press();
    // A grabbed pixmap may come in another pixel format, so it is converted before its pixels are
    // compared.
    const QImage grabbed = picture_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed.size(), picture().size());
    EXPECT_EQ(grabbed.pixel(184, 184), picture().pixel(184, 184));
    EXPECT_EQ(grabbed.pixel(5, 5), picture().pixel(5, 5));
}

}  // namespace
