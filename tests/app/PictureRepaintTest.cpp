// SPDX-License-Identifier: MIT
// What the picture shows and when: the screen gets the image's pixels as they
// are at every ratio; a press repaints the picture when it changed a pixel,
// and nothing when it changed none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QTest>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "support/PressStages.h"

namespace {

// The regions of the paint events a widget receives. Does not own the widget.
class PaintRegions final : public QObject {
  public:
    explicit PaintRegions(QWidget* watched) { watched->installEventFilter(this); }

    [[nodiscard]] const std::vector<QRegion>& regions() const { return regions_; }
    void clear() { regions_.clear(); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions_.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

  private:
    std::vector<QRegion> regions_;
};

class PictureRepaint : public FormTest {
  protected:
    void showOn(double ratio) {
        moveToScreenAt(form_, ratio);
        if (HasFatalFailure()) return;
        showForm(form_);
        ASSERT_EQ(picture_->devicePixelRatioF(), ratio);
    }

    // The picture as the window renders it, in device pixels.
    [[nodiscard]] QImage rendered() {
        const QImage window = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = picture_->devicePixelRatioF();
        return window.copy(QRect(picture_->pos() * ratio, picture().size()));
    }

    // The focus away from the picture, and the form's repaint for that done.
    void focusCom1() {
        com1_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(com1_->hasFocus());
        QCoreApplication::sendPostedEvents();
        QTest::qWait(20);
    }

    PlotForm form_;
};

class AtRatio : public PictureRepaint, public testing::WithParamInterface<int> {};

TEST_P(AtRatio, TheWindowShowsTheImagePixelForPixel) {
    ASSERT_NO_FATAL_FAILURE(showOn(GetParam()));
    press();
    ASSERT_EQ(picture(), figureLikePicture());
    EXPECT_EQ(rendered(), picture());
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtRatio, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& row) {
                             return "x" + std::to_string(row.param);
                         });

TEST_F(PictureRepaint, APressRepaintsThePictureAndAPressOverTheFigureNothing) {
    ASSERT_NO_FATAL_FAILURE(showOn(1.0));
    ASSERT_NO_FATAL_FAILURE(focusCom1());
    PaintRegions paints(picture_);
    // Pressed through the binding, as a click would be, without the mouse.
    // The figure lies on every edge of the picture: its axes run edge to edge.
    form_.Com1_Click();
    ASSERT_TRUE(QTest::qWaitFor([&paints] {
        return !paints.regions().empty();
    }));
    EXPECT_EQ(paints.regions().front().boundingRect(), picture_->rect());

    paints.clear();
    form_.Com1_Click();
    QTest::qWait(50);
    EXPECT_TRUE(paints.regions().empty()) << "a press that changed no pixel repainted";

    // One new point is shown too. Before Scale one unit is one dip.
    ASSERT_EQ(picture_->surface().Scale(0, 0, 368, 368), Status::Ok);
    ASSERT_EQ(picture_->surface().PSet(300, 20), Status::Ok);
    picture_->showDrawing();
    ASSERT_TRUE(QTest::qWaitFor([&paints] {
        return !paints.regions().empty();
    }));
    EXPECT_TRUE(paints.regions().front().contains(QRect(300, 20, 1, 1)));
    EXPECT_EQ(rendered(), picture());
}

// How the focus moves between the picture and Com1.
struct FocusMove {
    const char* name;
    bool intoPicture;
    // By the mouse pressed on Com1, as a click starts; else by Tab.
    bool byMousePress;
};

class FocusChange : public PictureRepaint, public testing::WithParamInterface<FocusMove> {
  protected:
    void moveFocus(bool intoPicture) {
        QWidget* target = intoPicture ? static_cast<QWidget*>(picture_) : com1_;
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(target->hasFocus());
    }

    // Until the form has repainted its focus band.
    void awaitBandRepainted(const PaintRegions& formPaints) {
        const QRegion band = form_.focusMarkRegion();
        ASSERT_TRUE(QTest::qWaitFor([&formPaints, &band] {
            for (const QRegion& painted : formPaints.regions()) {
                if (painted.intersects(band)) return true;
            }
            return false;
        })) << "the form did not repaint its focus band";
    }
};

// A focus change repaints the band the form draws round the picture, and
// nothing of the picture, none of whose pixels it changes.
TEST_P(FocusChange, RepaintsTheBandAndNoneOfThePicture) {
    const FocusMove move = GetParam();
    ASSERT_NO_FATAL_FAILURE(showOn(1.0));
    {
        const PaintRegions pressPaints(picture_);
        press();
        ASSERT_TRUE(QTest::qWaitFor([&pressPaints] {
            return !pressPaints.regions().empty();
        }));
    }
    PaintRegions formPaints(&form_);
    // The click left the focus on Com1.
    if (move.intoPicture) {
        ASSERT_TRUE(com1_->hasFocus());
    } else {
        ASSERT_NO_FATAL_FAILURE(moveFocus(true));
        ASSERT_NO_FATAL_FAILURE(awaitBandRepainted(formPaints));
    }

    PaintRegions picturePaints(picture_);
    formPaints.clear();
    if (move.byMousePress) {
        QTest::mousePress(com1_, Qt::LeftButton);
        ASSERT_TRUE(com1_->hasFocus()) << "the press did not move the focus";
    } else {
        ASSERT_NO_FATAL_FAILURE(moveFocus(move.intoPicture));
    }
    ASSERT_NO_FATAL_FAILURE(awaitBandRepainted(formPaints));
    EXPECT_TRUE(picturePaints.regions().empty()) << "the focus repainted the picture";
    // Let go away from the button: no click, no press.
    if (move.byMousePress) QTest::mouseRelease(com1_, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(rendered(), picture());
}

INSTANTIATE_TEST_SUITE_P(Moves, FocusChange,
                         testing::Values(FocusMove{"TabIntoThePicture", true, false},
                                         FocusMove{"TabOutOfThePicture", false, false},
                                         FocusMove{"MousePressOnCom1", false, true}),
                         [](const testing::TestParamInfo<FocusMove>& row) {
                             return std::string(row.param.name);
                         });

// New colours draw the figure again in a new image, and all of it is shown.
TEST_F(PictureRepaint, ARebuildRepaintsAllOfIt) {
    ASSERT_NO_FATAL_FAILURE(showOn(1.0));
    ASSERT_NO_FATAL_FAILURE(focusCom1());
    form_.Com1_Click();
    QTest::qWait(20);
    PaintRegions paints(picture_);

    QPalette dark = picture_->palette();
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    picture_->setPalette(dark);
    ASSERT_TRUE(QTest::qWaitFor([&paints] {
        return !paints.regions().empty();
    }));
    EXPECT_EQ(paints.regions().front().boundingRect(), picture_->rect());
    EXPECT_EQ(picture(), figureLikePicture());
    EXPECT_EQ(rendered(), picture());
}

// The distinct texts one press prints: seven labels on each axis share six
// numbers ("0" twice), and the two marks print four lines.
constexpr std::size_t kTextsPerPress = 11;

// Once the first frame is out the texts a press prints are made and its
// memory touched, and nothing drawn or kept.
TEST_F(PictureRepaint, TheFirstPressFindsItsTextsReadyAndTheWaitDrewNothing) {
    EXPECT_EQ(form_.findChild<PictureBox*>()->raster().preparedTexts(), 0U)
        << "made before the window was shown";
    ASSERT_NO_FATAL_FAILURE(showOn(1.0));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return picture_->raster().preparedTexts() == kTextsPerPress;
    }));
    EXPECT_EQ(picture(), surfaceLikePicture().image()) << "the wait drew something";
    EXPECT_TRUE(picture_->drawing().calls().empty()) << "the wait kept something";
    press();
    EXPECT_EQ(picture_->raster().preparedTexts(), kTextsPerPress) << "the press made a text";
    EXPECT_EQ(picture(), figureLikePicture());
}

// The first press finds room for all it keeps; new colours, a new font or a
// new ratio draw what is kept again and keep nothing more.
TEST_F(PictureRepaint, RedrawingKeepsNoMoreAndMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(showOn(1.0));
    const std::size_t room = picture_->drawing().keptCapacity();
    ASSERT_GE(room, kOperationsPerPress);
    form_.Com1_Click();
    ASSERT_EQ(picture_->drawing().calls().size(), kOperationsPerPress);
    const RecordingSurface::Call* kept = picture_->drawing().calls().data();
    EXPECT_EQ(picture_->drawing().keptCapacity(), room) << "the first press outgrew the room";

    QPalette dark = picture_->palette();
    for (const QColor paper : {QColor(Qt::black), QColor(Qt::darkBlue), QColor(Qt::white)}) {
        dark.setColor(QPalette::Base, paper);
        picture_->setPalette(dark);
    }
    QFont font = picture_->font();
    font.setPointSize(font.pointSize() + 2);
    picture_->setFont(font);
    ASSERT_NO_FATAL_FAILURE(moveToScreenAt(form_, 2.0));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return picture_->devicePixelRatioF() == 2.0;
    }));
    picture_->repaint();
    form_.Com1_Click();

    EXPECT_EQ(picture_->drawing().calls().size(), kOperationsPerPress);
    EXPECT_EQ(picture_->drawing().keptCapacity(), room) << "the room grew with the redrawing";
    EXPECT_EQ(picture_->drawing().calls().data(), kept) << "what was kept was moved";
    EXPECT_EQ(picture(), figureLikePicture());
}

}  // namespace
