// SPDX-License-Identifier: MIT
// The window as assistive technology and the keyboard meet it: the
// interfaces Qt hands out for the form and its controls, what the picture
// says after a press, the keys that press Com1, and the focus mark that
// stands round the picture, in the form's margin.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QTest>

#include "app/PlotForm.h"
#include "support/FormTest.h"
#include "support/PressFixture.h"
#include "surface/FigureDescription.h"

namespace {

// What one press draws, in the words the picture is to give it.
QString oneFigureInWords() {
    const RecordedPress press;
    return QString::fromStdString(figureText(describeFigure(press.calls())));
}

class FormAccessibility : public FormTest {
  protected:
    void SetUp() override {
        showForm(form_);
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    [[nodiscard]] QAccessibleInterface* pictureInterface() const {
        return QAccessible::queryAccessibleInterface(picture_);
    }
    [[nodiscard]] QImage shown() const {
        return picture_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The whole client area, as the form and its controls paint it.
    [[nodiscard]] QImage shownForm() {
        return form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    PlotForm form_;
};

TEST_F(FormAccessibility, AFrameWithAGraphicAndAButton) {
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&form_);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->role(), QAccessible::Window);
    EXPECT_EQ(form->text(QAccessible::Name), QStringLiteral("Form1"));
    ASSERT_EQ(form->childCount(), 2);

    QAccessibleInterface* picture = form->child(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->object(), picture_);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Picture1"));
    EXPECT_EQ(picture->text(QAccessible::Description), QStringLiteral("The picture is blank."));
    EXPECT_TRUE(picture->state().focusable);

    QAccessibleInterface* button = form->child(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->object(), com1_);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Построить"));
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

// The words are those of one figure however often it is drawn. (That the
// picture tells the change once, when it happens, is seen on the real bus:
// the offscreen platform hands accessibility events to no one.)
TEST_F(FormAccessibility, PictureGivesInWordsWhatThePressesDrew) {
    press();
    EXPECT_EQ(pictureInterface()->text(QAccessible::Description), oneFigureInWords());
    press();
    press();
    EXPECT_EQ(pictureInterface()->text(QAccessible::Description), oneFigureInWords());
}

TEST_F(FormAccessibility, PressActionDrawsTheFigure) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(com1_);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The button is shown down a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return picture() == figureLikePicture();
    }));
}

// The focus mark: the Highlight colour in a band round the picture, in the
// form's margin, clear of it; the figure on the screen stays whole.
TEST_F(FormAccessibility, FocusMarkStandsRoundThePictureAndCoversNoneOfIt) {
    press();
    const QImage figure = figureLikePicture();
    ASSERT_EQ(shown(), figure) << "Com1 took the focus with the click";
    const QRegion band = form_.focusMarkRegion();
    ASSERT_FALSE(band.isEmpty());
    EXPECT_FALSE(band.intersects(picture_->geometry())) << "the band reaches into the picture";
    EXPECT_TRUE(form_.rect().contains(band.boundingRect())) << "the band leaves the form";
    const QRgb formColour = form_.palette().color(QPalette::Window).rgb();

    auto expectBand = [&](const QImage& window, QRgb colour, const char* when) {
        for (const QRect& strip : band) {
            for (int y = strip.top(); y <= strip.bottom(); ++y) {
                for (int x = strip.left(); x <= strip.right(); ++x) {
                    ASSERT_EQ(window.pixel(x, y), colour)
                        << when << " at (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(window.copy(picture_->geometry()), figure) << when << ": the figure changed";
    };

    picture_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picture_->hasFocus());
    const QRgb mark = picture_->palette().color(QPalette::Highlight).rgb();
    expectBand(shownForm(), mark, "focused");
    EXPECT_EQ(picture(), figure);

    com1_->setFocus(Qt::TabFocusReason);
    expectBand(shownForm(), formColour, "unfocused");
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
};

class KeysOnCom1 : public FormAccessibility, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysOnCom1, PressItOrNot) {
    com1_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(com1_->hasFocus());
    QTest::keyClick(com1_, GetParam().key, GetParam().modifiers);
    const RasterSurface blank = surfaceLikePicture();
    EXPECT_EQ(picture(), GetParam().presses ? figureLikePicture() : blank.image());
}

const KeyCase kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, true},
    {"Return", Qt::Key_Return, Qt::NoModifier, true},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"Letter", Qt::Key_A, Qt::NoModifier, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeysOnCom1, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
