// SPDX-License-Identifier: MIT
// The window as assistive technology and the keyboard meet it: the
// interfaces Qt hands out for the form and its controls, what the picture
// says after a press and what the notice tells of it, the keys that press
// Com1 and those that close the window, and the focus mark that stands round
// the picture, in the form's margin.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QRegion>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "app/PlotForm.h"
#include "app/PressNotice.h"
#include "description/FigureDescription.h"
#include "support/FigureCurves.h"
#include "support/FormTest.h"
#include "support/PressFixture.h"
#include "support/PressWords.h"

namespace {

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
    EXPECT_EQ(picture->text(QAccessible::Description), QString::fromUtf8(kBlankWords));
    EXPECT_TRUE(picture->state().focusable);

    QAccessibleInterface* button = form->child(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->object(), com1_);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Построить"));
    // In English too, for a voice that cannot read the caption.
    EXPECT_EQ(button->text(QAccessible::Description), QString::fromUtf8(kCom1Description));
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

// The words are those of one figure however often it is drawn: a sentence
// for the description, the parts a line each in the text. (That the picture's
// change is told when a press ends is seen on the real bus: the offscreen
// platform hands accessibility events to no one. The notice is heard below,
// by a listener in Qt's place.)
TEST_F(FormAccessibility, PictureGivesInWordsWhatThePressesDrew) {
    QAccessibleTextInterface* text = pictureInterface()->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1), QString::fromUtf8(kBlankWords));
    for (int presses = 1; presses <= 3; ++presses) {
        press();
        EXPECT_EQ(pictureInterface()->text(QAccessible::Description),
                  QString::fromUtf8(kPressSummary));
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(kPressWords));
    }
    EXPECT_TRUE(pictureInterface()->state().readOnly);
}

// A screen reader walks the text a line at a time; each line lies in its own
// band across the picture, top to bottom, so a review by position finds them in order.
TEST_F(FormAccessibility, PictureTextIsWalkedLineByLine) {
    press();
    QAccessibleTextInterface* text = pictureInterface()->textInterface();
    ASSERT_NE(text, nullptr);
    const QStringList lines = QString::fromUtf8(kPressWords).split(QLatin1Char('\n'));
    const QRect area = pictureInterface()->rect();
    int offset = 0;
    int previousTop = area.top() - 1;
    for (const QString& line : lines) {
        int start = -1;
        int end = -1;
        const QString at = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(at.trimmed(), line);
        EXPECT_EQ(start, offset);
        const QRect first = text->characterRect(offset);
        EXPECT_TRUE(area.contains(first)) << line.toStdString();
        EXPECT_GT(first.top(), previousTop) << line.toStdString();
        EXPECT_EQ(text->offsetAtPoint(first.center()), offset) << line.toStdString();
        previousTop = first.top();
        offset += static_cast<int>(line.size()) + 1;
    }
}

// What a press is told as: the figure and its crossings the first time, and
// that it was drawn again after.
TEST(PressWords, FirstTheFigureAndItsCrossingsThenThatItWasDrawnAgain) {
    const RecordedPress press;
    const FigureDescription figure = describeFigure(press.calls(), figureCurves());
    EXPECT_EQ(pressWords(figure, true), QString::fromUtf8(kFirstPressNotice));
    EXPECT_EQ(pressWords(figure, false), QString::fromUtf8(kRepeatedPressNotice));
    EXPECT_EQ(pressWords(FigureDescription{}, true), QStringLiteral("Figure drawn."));
}

// The notice: a notification of the form, outside its children, whose words
// are a label inside it.
TEST_F(FormAccessibility, NoticeIsANotificationWithItsWordsInALabel) {
    PressNotice notice(&form_);
    notice.tell(QStringLiteral("Figure drawn."));
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&notice);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::Notification);
    EXPECT_EQ(shown->parent(), QAccessible::queryAccessibleInterface(&form_));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form_)->childCount(), 2);
    ASSERT_EQ(shown->childCount(), 1);
    QAccessibleInterface* words = shown->child(0);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->role(), QAccessible::StaticText);
    EXPECT_EQ(words->text(QAccessible::Name), QStringLiteral("Figure drawn."));
    EXPECT_EQ(words->parent(), shown);
    EXPECT_EQ(shown->indexOfChild(words), 0);
    EXPECT_FALSE(words->state().invisible);
    notice.tell(QStringLiteral("The same figure was drawn again."));
    EXPECT_EQ(shown->child(0), words);
    EXPECT_EQ(words->text(QAccessible::Name), QStringLiteral("The same figure was drawn again."));
}

// What the notice is heard saying each time it is shown, heard in assistive
// technology's place: the offscreen platform has none to pass it on to.
class NoticeEar {
  public:
    explicit NoticeEar(PressNotice& notice) : notice_(notice) {
        notice.listenInstead([this](QAccessibleEvent* event) {
            if (event->type() == QAccessible::ObjectShow && event->object() == &notice_) {
                heard_ << notice_.words();
            }
        });
    }
    [[nodiscard]] const QStringList& heard() const { return heard_; }

  private:
    PressNotice& notice_;
    QStringList heard_;
};

// Each showing is told, the same words as the last too.
TEST(PressNoticeHeard, EachTimeItIsToldTheSameWordsToo) {
    QWidget form;
    PressNotice notice(&form);
    const NoticeEar ear(notice);
    ASSERT_TRUE(notice.listened());
    const QString again = QString::fromUtf8(kRepeatedPressNotice);
    for (int told = 0; told < 3; ++told) notice.tell(again);
    EXPECT_EQ(ear.heard(), QStringList({again, again, again}));
}

// Every press of the form is told: the figure the first time, and that the
// same figure was drawn again each time after, with its crossings, for a
// second press soon after the first cuts its notice short.
TEST(PressNoticeHeard, EveryPressOfTheForm) {
    PlotForm form;
    auto* notice = form.findChild<PressNotice*>();
    ASSERT_NE(notice, nullptr);
    const NoticeEar ear(*notice);
    for (int presses = 0; presses < 4; ++presses) form.Com1_Click();
    const QString again = QString::fromUtf8(kRepeatedPressNotice);
    EXPECT_EQ(ear.heard(),
              QStringList({QString::fromUtf8(kFirstPressNotice), again, again, again}));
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

// Counts the close events a window takes, as its title bar's close button sends one.
class CloseCounter final : public QObject {
  public:
    explicit CloseCounter(QWidget& window) { window.installEventFilter(this); }
    [[nodiscard]] int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) ++count_;
        return QObject::eventFilter(watched, event);
    }

  private:
    int count_ = 0;
};

class CloseKeys : public FormAccessibility, public testing::WithParamInterface<Qt::Key> {};

// Ctrl+Q and Ctrl+W close the window as its title bar does: with a close
// event, which ends the program when the window is its last (hidden, it
// would run on unseen).
TEST_P(CloseKeys, CloseTheWindowAsItsTitleBarDoes) {
    const CloseCounter closes(form_);
    QTest::keyClick(&form_, GetParam(), Qt::ControlModifier);
    EXPECT_EQ(closes.count(), 1) << "the window took no close event";
    EXPECT_FALSE(form_.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeys, testing::Values(Qt::Key_Q, Qt::Key_W),
                         [](const testing::TestParamInfo<Qt::Key>& param) {
                             return std::string(param.param == Qt::Key_Q ? "CtrlQ" : "CtrlW");
                         });

}  // namespace
