// SPDX-License-Identifier: MIT
// The window as assistive technology and the keyboard meet it: the
// interfaces Qt hands out for the form and its controls, what the picture
// says after a press, the keys that press Com1, and the focus mark that
// stands over the picture's edge on the screen only.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>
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

// The focus mark: the widget's Highlight colour along the edge, over the
// figure on the screen; the backing image and the rest of the figure stay.
TEST_F(FormAccessibility, FocusMarkStandsOverTheEdgeAndNeverInTheImage) {
    constexpr int kMark = 2;
    press();
    const QImage figure = figureLikePicture();
    ASSERT_EQ(shown(), figure) << "Com1 took the focus with the click";

    picture_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picture_->hasFocus());
    const QImage focused = shown();
    const QRgb mark = picture_->palette().color(QPalette::Highlight).rgb();
    const QRect inside = focused.rect().adjusted(kMark, kMark, -kMark, -kMark);
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QRgb expected = inside.contains(x, y) ? figure.pixel(x, y) : mark;
            ASSERT_EQ(focused.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(picture(), figure);

    com1_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown(), figure);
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
