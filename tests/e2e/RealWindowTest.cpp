// SPDX-License-Identifier: MIT
// The program as a user meets it: a real window under a real X server and
// window manager, driven by real pointer and key events, judged by screenshots.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "FigureCheck.h"
#include "FigureExpectations.h"
#include "PictureProbe.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "TestArtefacts.h"
#include "WindowIcon.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;
// After the window has painted itself, time enough for anything it would do by itself.
constexpr int kSettleMilliseconds = 500;
// How long one look for a window of the program waits before the next.
constexpr int kQuestionLookMilliseconds = 200;
// The program must be gone this soon after the window manager asks it to close.
constexpr int kPromptExitMilliseconds = 5000;
// How long the icon may take to be set after the first frame: 50 checks, 0.1 s apart.
constexpr int kIconChecks = 50;
constexpr int kIconCheckMilliseconds = 100;
// A pixel darker than this on the button is part of its caption.
constexpr int kCaptionDarkness = 128;
// What a mark must stand out from its surroundings by to be seen: the least
// contrast ratio of graphical objects in the Web Content Accessibility Guidelines.
constexpr double kLeastMarkContrast = 3.0;

// The relative luminance of a colour, as those guidelines define it.
double luminance(QRgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool samePicture(const QImage& a, const QImage& b) {
    return !a.isNull() && a == b;
}

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));

        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "xprop", "xwininfo", "xmessage"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
    }

    // Starts the program as a user would and waits until its window has painted itself.
    void launch(int scale) {
        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), scale,
                                        artefact(QStringLiteral("plotform.log")), failure);
        ASSERT_TRUE(program_) << failure.toStdString();
        const QImage shot = grabUntil(QStringLiteral("start"), [this](const QImage& s) {
            return program_->painted(s);
        });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    QString artefact(const QString& name) const { return prefix_ + name; }

    QImage grabUntil(const QString& name, const std::function<bool(const QImage&)>& ready) const {
        return program_->grabUntil(artefact(name + QStringLiteral(".png")), ready);
    }
    QImage grab(const QString& name) const {
        return program_->window().grab(artefact(name + QStringLiteral(".png")));
    }

    void pressWithTheMouse() {
        ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    }

    // Focus on Picture1 by clicking it (which draws nothing), then Tab: the next in the tab order.
    void focusCom1WithTheKeyboard() {
        ASSERT_TRUE(program_->window().activate());
        ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kPicture1)));
        QThread::msleep(kSettleMilliseconds);
        const QImage before = grab(QStringLiteral("focus-picture1"));
        ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Tab")));
        const QImage after = grabUntil(QStringLiteral("focus-com1"), [&](const QImage& s) {
            return button(s) != button(before);
        });
        ASSERT_NE(button(after), button(before)) << "Tab did not move the focus to Com1";
        focusedButton_ = button(after);
    }

    // Space on the focused button: it goes down while held and presses on release.
    void pressWithSpace() {
        ASSERT_TRUE(program_->window().holdKey(QStringLiteral("space")));
        const QImage down = grabUntil(QStringLiteral("com1-down"), [this](const QImage& s) {
            return button(s) != focusedButton_;
        });
        ASSERT_TRUE(program_->window().releaseKey(QStringLiteral("space")));
        ASSERT_NE(button(down), focusedButton_) << "Com1 did not go down under Space";
        // The press is drawn before the event loop repaints the released button.
        const QImage up = grabUntil(QStringLiteral("com1-up"), [this](const QImage& s) {
            return button(s) == focusedButton_;
        });
        ASSERT_EQ(button(up), focusedButton_) << "Com1 did not come up after Space";
    }

    // Tab from the focused Picture1 to Com1: the focus mark goes.
    void tabAwayFromThePicture() {
        ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Tab")));
        const QImage left = grabUntil(QStringLiteral("picture-left"), [this](const QImage& s) {
            return !program_->focusMark(s);
        });
        ASSERT_FALSE(program_->focusMark(left)) << "the focus mark stayed after Tab";
    }

    // Picture1 shows it has the focus: a band along its edge, clear against paper and ink.
    void expectFocusMark(const QImage& shot) const {
        const std::optional<QRgb> mark = program_->focusMark(shot);
        ASSERT_TRUE(mark) << "Picture1 shows no focus mark along its edge";
        EXPECT_GE(contrast(*mark, PictureProbe::kPaper), kLeastMarkContrast);
        EXPECT_GE(contrast(*mark, PictureProbe::kInk), kLeastMarkContrast);
    }

    QImage button(const QImage& shot) const {
        return shot.copy(program_->device(ProgramWindow::kCom1));
    }

    void expectFigure(const QImage& shot) const { ::expectFigure(shot, program_->scale()); }
    void expectBlank(const QImage& shot) const { ::expectBlank(shot, program_->scale()); }

    // The client area, Picture1 and Com1 where the layout puts them, at the program's scale.
    void expectLayout(const QImage& blank) const {
        const QRect client = program_->device(ProgramWindow::kClientArea);
        ASSERT_EQ(blank.size(), client.size());
        const std::optional<XWindow::Geometry> geometry = program_->window().geometry();
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->size, client.size());
        EXPECT_TRUE(geometry->viewable);
        // Its size is fixed: the window manager is told not to resize it.
        const QByteArray hints = program_->window().property(QStringLiteral("WM_NORMAL_HINTS"));
        const QByteArray size =
            QStringLiteral("%1 by %2").arg(client.width()).arg(client.height()).toLatin1();
        EXPECT_TRUE(hints.contains("minimum size: " + size) &&
                    hints.contains("maximum size: " + size))
            << hints.toStdString();

        const FigureCheck::Findings misplaced = program_->layout().misplaced(blank);
        EXPECT_TRUE(misplaced.empty()) << joined(misplaced);
    }

    // "Построить" in real Cyrillic glyphs: only its capital П reaches the top
    // row of the caption. Missing glyphs would be boxes of one height.
    void expectCyrillicCaption(const QImage& shot) const {
        const QRect area = program_->device(ProgramWindow::kCom1).adjusted(3, 3, -3, -3);
        QRect caption;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(shot.pixel(x, y)) < kCaptionDarkness) caption |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(caption.isEmpty()) << "Com1 shows no caption";
        const int firstLetter = caption.left() + caption.width() / 6;
        for (int x = caption.left(); x <= caption.right(); ++x) {
            EXPECT_FALSE(x > firstLetter && qGray(shot.pixel(x, caption.top())) < kCaptionDarkness)
                << "the caption's top row has ink at column " << x << " beyond its first letter";
        }
    }

    std::unique_ptr<XSession> session_;
    // Declared after the session, so the program ends before its display.
    std::unique_ptr<ProgramWindow> program_;
    QImage focusedButton_;
    QString prefix_;
};

TEST_F(RealWindow, OpensBlankWithItsLayoutAndCaptions) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    QThread::msleep(kSettleMilliseconds);
    // The focus starts on Picture1, first in the tab order, and shows there.
    const QImage focused = grab(QStringLiteral("blank-focused"));
    expectFocusMark(focused);
    ASSERT_NO_FATAL_FAILURE(tabAwayFromThePicture());
    const QImage blank = grab(QStringLiteral("blank"));
    expectLayout(blank);
    expectBlank(blank);
    expectCyrillicCaption(blank);
    EXPECT_TRUE(program_->window().property(QStringLiteral("_NET_WM_NAME")).contains("\"Form1\""));
    EXPECT_TRUE(
        program_->window().property(QStringLiteral("WM_PROTOCOLS")).contains("WM_DELETE_WINDOW"))
        << "the window manager could not ask the window to close";

    EXPECT_EQ(program_->insideFocusMark(focused), program_->insideFocusMark(blank));

    // Picture1 has no handler of its own: a click on it focuses it and draws nothing.
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kPicture1)));
    QThread::msleep(kSettleMilliseconds);
    const QImage clicked = grab(QStringLiteral("picture1-clicked"));
    expectFocusMark(clicked);
    EXPECT_EQ(program_->insideFocusMark(clicked), program_->insideFocusMark(blank));
}

// A desktop matches the window to its entry by class, and shows the icon the
// program installs, in every one of its sizes.
TEST_F(RealWindow, BelongsToItsDesktopEntryAndShowsItsIcon) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    QFile entry(QStringLiteral(PLOTFORM_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch windowClass =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    ASSERT_TRUE(windowClass.hasMatch());
    EXPECT_TRUE(program_->window()
                    .property(QStringLiteral("WM_CLASS"))
                    .contains(("\"" + windowClass.captured(1) + "\"").toUtf8()));

    // The icon is set once the first frame is out.
    for (int i = 0;
         i < kIconChecks &&
         !program_->window().property(QStringLiteral("_NET_WM_ICON"), true).contains('=');
         ++i) {
        QThread::msleep(kIconCheckMilliseconds);
    }
    const WindowIcon icon(program_->window());
    const QDir icons(QStringLiteral(PLOTFORM_ICONS), QStringLiteral("plotform-*.png"));
    ASSERT_FALSE(icons.entryList().isEmpty()) << "no icons in " << PLOTFORM_ICONS;
    for (const QString& file : icons.entryList()) {
        const QImage image(icons.filePath(file));
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        if (image.width() > WindowIcon::kLargestWindowIcon) continue;
        EXPECT_TRUE(icon.shows(image))
            << "the window's icon has no image equal to " << file.toStdString();
    }
}

TEST_F(RealWindow, MousePressDrawsTheFigureAndCoveringIconifyingOrPressingAgainKeepIt) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    pressWithTheMouse();
    const QImage first = grabUntil(QStringLiteral("press-1x"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(first)) << "no figure after a click on Com1";
    expectFigure(first);
    const QImage figure = program_->picture(first);

    {
        // Another window over ours: the server keeps nothing of what it hides.
        const std::optional<XWindow::Geometry> geometry = program_->window().geometry();
        ASSERT_TRUE(geometry);
        const QString place = QStringLiteral("500x500+%1+%2")
                                  .arg(geometry->position.x() - 20)
                                  .arg(geometry->position.y() - 20);
        ProcessGuard cover(QStringLiteral("xmessage"),
                           {QStringLiteral("-geometry"), place, QStringLiteral("covering Form1")},
                           session_->clientEnvironment(), artefact(QStringLiteral("xmessage.log")));
        ASSERT_TRUE(XWindow::find(*session_, QStringLiteral("xmessage"), 0,
                                  ProgramWindow::kWaitMilliseconds))
            << "the covering window did not appear";
        const QImage covered = grabUntil(QStringLiteral("covered"), [&](const QImage& s) {
            return !samePicture(program_->picture(s), figure);
        });
        ASSERT_FALSE(samePicture(program_->picture(covered), figure))
            << "nothing covered the window";
        // On the screen itself the other window stands where the figure was.
        const QImage screen = session_->grabScreen(artefact(QStringLiteral("covered-screen.png")));
        ASSERT_FALSE(screen.isNull());
        EXPECT_FALSE(samePicture(
            screen.copy(program_->device(ProgramWindow::kPicture1).translated(geometry->position)),
            figure));
    }
    const QImage uncovered = grabUntil(QStringLiteral("uncovered"), [&](const QImage& s) {
        return samePicture(program_->picture(s), figure);
    });
    EXPECT_TRUE(samePicture(program_->picture(uncovered), figure))
        << "the figure did not come back when the covering window went";

    ASSERT_TRUE(program_->window().iconify());
    const std::optional<XWindow::Geometry> iconified = program_->window().geometry();
    ASSERT_TRUE(iconified);
    EXPECT_FALSE(iconified->viewable) << "the window was not iconified";
    ASSERT_TRUE(program_->window().activate());
    const QImage restored = grabUntil(QStringLiteral("restored"), [&](const QImage& s) {
        return samePicture(program_->picture(s), figure);
    });
    EXPECT_TRUE(samePicture(program_->picture(restored), figure))
        << "the figure did not come back when the window was restored";

    // A second press over the first: the same figure, not a pixel of the first lost.
    ASSERT_NO_FATAL_FAILURE(focusCom1WithTheKeyboard());
    ASSERT_NO_FATAL_FAILURE(pressWithSpace());
    const QImage second = grab(QStringLiteral("press-again"));
    EXPECT_TRUE(samePicture(program_->picture(second), figure))
        << "the second press did not leave the figure as the first drew it";
    expectFigure(second);
}

// The focus mark is drawn over the picture's edge on the screen, never into
// the figure: inside it the figure is as it was, and without the focus the
// whole figure is back.
TEST_F(RealWindow, FocusMarkStandsOverTheEdgeAndLeavesTheFigureAsItWas) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    pressWithTheMouse();
    const QImage unfocused = grabUntil(QStringLiteral("press"), [this](const QImage& s) {
        return program_->figureShown(s) && !program_->focusMark(s);
    });
    ASSERT_TRUE(program_->figureShown(unfocused)) << "no figure after a click on Com1";
    ASSERT_FALSE(program_->focusMark(unfocused)) << "the click left the focus on Picture1";
    expectFigure(unfocused);

    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("shift+Tab")));
    const QImage focused = grabUntil(QStringLiteral("picture-focused"), [this](const QImage& s) {
        return program_->focusMark(s).has_value();
    });
    expectFocusMark(focused);
    EXPECT_EQ(program_->insideFocusMark(focused), program_->insideFocusMark(unfocused))
        << "the focus mark changed the figure inside it";

    ASSERT_NO_FATAL_FAILURE(tabAwayFromThePicture());
    EXPECT_TRUE(samePicture(program_->picture(grab(QStringLiteral("unfocused-again"))),
                            program_->picture(unfocused)))
        << "the figure did not come back whole when the focus left Picture1";
}

TEST_F(RealWindow, KeyboardPressFromTheStartDrawsTheFigure) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    ASSERT_NO_FATAL_FAILURE(focusCom1WithTheKeyboard());
    expectBlank(grab(QStringLiteral("before-space")));
    ASSERT_NO_FATAL_FAILURE(pressWithSpace());
    const QImage shot = grabUntil(QStringLiteral("press-space"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot)) << "Space on Com1 drew nothing";
    expectFigure(shot);
}

// Save As… in the real dialog: `precious` typed with the PNG filter is the
// file precious.png, already there. The program asks before it writes it,
// and answered No leaves it as it was.
TEST_F(RealWindow, SaveAsAsksBeforeItReplacesTheFileTheNameWithItsExtensionNames) {
    constexpr char kEarlier[] = "an earlier file\n";
    // A home of its own, whose Pictures folder the dialog opens first.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    const QDir folder(home.filePath(QStringLiteral("Pictures")));
    const QString precious = folder.filePath(QStringLiteral("precious.png"));
    auto earlierIntact = [&precious, &kEarlier] {
        QFile file(precious);
        return file.open(QIODevice::ReadOnly) && file.readAll() == kEarlier;
    };
    {
        QFile file(precious);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kEarlier), qint64{sizeof kEarlier - 1});
    }
    QProcessEnvironment environment = session_->clientEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QString failure;
    program_ =
        ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                             artefact(QStringLiteral("plotform.log")), failure, {}, environment);
    ASSERT_TRUE(program_) << failure.toStdString();
    ASSERT_TRUE(program_->painted(grabUntil(QStringLiteral("start"), [this](const QImage& s) {
        return program_->painted(s);
    })));
    const qint64 pid = program_->process().pid();
    auto dialog = [this, pid] {
        return XWindow::find(*session_, QStringLiteral("Save As"), pid,
                             ProgramWindow::kWaitMilliseconds);
    };

    ASSERT_TRUE(program_->window().activate());
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+s")));
    const std::optional<XWindow> asking = dialog();
    ASSERT_TRUE(asking) << "Ctrl+S showed no Save As dialog";
    ASSERT_TRUE(asking->activate());
    // Over the name the dialog offers, as a user types over it.
    ASSERT_TRUE(asking->pressKey(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(asking->type(QStringLiteral("precious")));
    ASSERT_TRUE(asking->pressKey(QStringLiteral("Return")));

    // The question, or the file written without one.
    std::optional<XWindow> question;
    const QDeadlineTimer deadline(ProgramWindow::kWaitMilliseconds);
    while (!question && earlierIntact() && !deadline.hasExpired()) {
        question = program_->messageBox(kQuestionLookMilliseconds);
    }
    ASSERT_TRUE(earlierIntact()) << "precious.png was replaced without a question";
    ASSERT_TRUE(question) << "no question came, and nothing was saved";
    static_cast<void>(question->grabWithFrame(artefact(QStringLiteral("question.png"))));
    ASSERT_TRUE(question->activate());
    ASSERT_TRUE(question->pressKey(QStringLiteral("Escape")));

    // Not replaced: the dialog is back, and closing it saves nothing.
    const std::optional<XWindow> again = dialog();
    ASSERT_TRUE(again) << "the dialog did not come back after No";
    ASSERT_TRUE(again->activate());
    ASSERT_TRUE(again->pressKey(QStringLiteral("Escape")));
    while (XWindow::find(*session_, QStringLiteral("Save As"), pid, kQuestionLookMilliseconds) &&
           !deadline.hasExpired()) {
        QThread::msleep(kQuestionLookMilliseconds);
    }
    EXPECT_TRUE(earlierIntact()) << "precious.png changed";
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("precious.png")});
    EXPECT_TRUE(program_->process().running());
}

// Return and the keypad's Enter press the focused button as Space does.
class RealWindowKey : public RealWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealWindowKey, OnTheFocusedButtonDrawsTheFigure) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    ASSERT_NO_FATAL_FAILURE(focusCom1WithTheKeyboard());
    expectBlank(grab(QStringLiteral("before-key")));
    ASSERT_TRUE(program_->window().pressKey(QString::fromLatin1(GetParam())));
    const QImage shot = grabUntil(QStringLiteral("press-key"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot)) << GetParam() << " on Com1 drew nothing";
    expectFigure(shot);
}

INSTANTIATE_TEST_SUITE_P(ReturnAndEnter, RealWindowKey, ::testing::Values("Return", "KP_Enter"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// Twice the scale: twice the window, the same layout and figure in 2 x 2 device
// pixels per dip, and text drawn at the finer resolution, not enlarged.
// Qt draws widgets full-size into the smaller window at a scale below 1; the
// program takes such a factor from Qt and shrinks its own layout and text.
// At 0.5 the window is half the size, and so are the picture and the figure
// in it, whole: the x axis crosses all of it, and the margins show no black.
TEST_F(RealWindow, HalfTheScaleShowsTheWholeFormAtHalfItsSize) {
    // 30 twips to a pixel: the client area, the picture and the middle of Com1.
    constexpr QSize kClient(195, 211);
    constexpr QRect kPicture(4, 4, 184, 184);
    constexpr QPoint kCom1Middle(94, 200);
    // User y = 0 falls on the picture's row 92 of 0 to 183.
    constexpr int kAxisRow = 4 + 92;
    QProcessEnvironment environment = session_->clientEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("0.5"));
    QString failure;
    program_ =
        ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                             artefact(QStringLiteral("plotform.log")), failure, {}, environment);
    ASSERT_TRUE(program_) << failure.toStdString();
    auto axisAcross = [&](const QImage& s) {
        if (s.size() != kClient) return false;
        for (int x = kPicture.left(); x <= kPicture.right(); ++x) {
            if ((s.pixel(x, kAxisRow) | 0xff000000u) != PictureProbe::kInk) return false;
        }
        return true;
    };
    const QImage blank = grabUntil(QStringLiteral("half-start"), [&](const QImage& s) {
        return s.size() == kClient &&
               (s.pixel(kPicture.center()) | 0xff000000u) == PictureProbe::kPaper;
    });
    ASSERT_EQ(blank.size(), kClient) << "the window is not half its size";
    ASSERT_TRUE(program_->window().click(kCom1Middle));
    const QImage drawn = grabUntil(QStringLiteral("half-press"), axisAcross);
    EXPECT_TRUE(axisAcross(drawn)) << "the x axis does not cross the whole picture";
    for (int y = 0; y < kClient.height(); ++y) {
        for (int x = kPicture.right() + 1; x < kClient.width(); ++x) {
            ASSERT_NE(drawn.pixel(x, y) | 0xff000000u, PictureProbe::kInk)
                << "black in the right margin at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(RealWindow, TwiceTheScaleDoublesEverythingAndStaysCrisp) {
    constexpr int kScale = 2;
    ASSERT_NO_FATAL_FAILURE(launch(kScale));
    QThread::msleep(kSettleMilliseconds);
    // The focus mark is as many dips wide as at scale 1.
    expectFocusMark(grab(QStringLiteral("blank-2x-focused")));
    ASSERT_NO_FATAL_FAILURE(tabAwayFromThePicture());
    const QImage blank = grab(QStringLiteral("blank-2x"));
    expectLayout(blank);
    expectBlank(blank);
    expectCyrillicCaption(blank);

    pressWithTheMouse();
    const QImage shot = grabUntil(QStringLiteral("press-2x"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot)) << "no figure after a click on Com1";
    expectFigure(shot);

    const FigureCheck::Findings enlarged =
        FigureCheck::textAtFullResolution(PictureProbe(shot, kScale));
    EXPECT_TRUE(enlarged.empty()) << joined(enlarged);
}

// As a window manager closes a window: it sends WM_DELETE_WINDOW (openbox does
// for Alt+F4), and the program ends at once, with success.
class RealWindowClose : public RealWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(RealWindowClose, EndsAtOnceWithSuccess) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    if (GetParam()) {
        pressWithTheMouse();
        const QImage shot = grabUntil(QStringLiteral("pressed"), [this](const QImage& s) {
            return program_->figureShown(s);
        });
        ASSERT_TRUE(program_->figureShown(shot));
    }
    ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(*program_, kPromptExitMilliseconds));
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterAPress, RealWindowClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "AfterAPress" : "BeforeAnyPress");
                         });

// The desktop's keys for closing a window close it as the title bar does: the
// program ends at once, with success.
class RealWindowCloseKey : public RealWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealWindowCloseKey, EndsAtOnceWithSuccess) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    ASSERT_TRUE(program_->window().activate());
    ASSERT_TRUE(program_->window().pressKey(QString::fromLatin1(GetParam())));
    ASSERT_TRUE(program_->process().waitForExit(kPromptExitMilliseconds))
        << "the program still runs after " << GetParam();
    EXPECT_TRUE(program_->process().exitedNormally());
    EXPECT_EQ(program_->process().exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(CtrlQAndCtrlW, RealWindowCloseKey, ::testing::Values("ctrl+q", "ctrl+w"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param[5] == 'q' ? "CtrlQ" : "CtrlW");
                         });

// The checks above see the faults they are there for: each doctored copy of a
// real press must draw an objection from the element it spoils.
struct Fault {
    const char* what;
    const char* element;
    void (*doctor)(QImage& shot);
};

void paintDips(QImage& shot, QRect dips, QRgb colour) {
    const PictureProbe probe(shot, 1);
    const QRect area = probe.deviceRect(dips);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) shot.setPixel(x, y, colour);
    }
}

void dropHatchingAtMinusHalf(QImage& shot) {
    const QPoint top = PictureProbe::dipOf(-0.5, std::sqrt(0.75));
    paintDips(shot, QRect(top.x(), top.y() + 1, 1, 40), PictureProbe::kPaper);
}

void hatchAtNineTenths(QImage& shot) {
    const QPoint from = PictureProbe::dipOf(0.9, -std::sqrt(0.19));
    const QPoint to = PictureProbe::dipOf(0.9, -0.729);
    paintDips(shot, QRect(from, to), PictureProbe::kInk);
}

void moveOneDipDown(QImage& shot) {
    const QRect picture =
        PictureProbe(shot, 1).deviceRect(QRect(0, 0, PictureProbe::kSide, PictureProbe::kSide));
    const QImage moved = shot.copy(picture.adjusted(0, 0, 0, -1));
    for (int y = 0; y < moved.height(); ++y) {
        for (int x = 0; x < moved.width(); ++x) {
            shot.setPixel(picture.left() + x, picture.top() + 1 + y, moved.pixel(x, y));
        }
    }
}

void smoothLines(QImage& shot) {
    const QImage original = shot.copy();
    const QRect picture =
        PictureProbe(shot, 1).deviceRect(QRect(0, 0, PictureProbe::kSide, PictureProbe::kSide));
    for (int y = picture.top() + 1; y < picture.bottom(); ++y) {
        for (int x = picture.left() + 1; x < picture.right(); ++x) {
            const int sum = qGray(original.pixel(x - 1, y)) + 2 * qGray(original.pixel(x, y)) +
                            qGray(original.pixel(x + 1, y));
            shot.setPixel(x, y, qRgb(sum / 4, sum / 4, sum / 4));
        }
    }
}

void eraseRings(QImage& shot) {
    for (const int side : {-1, 1}) {
        const QPoint centre = PictureProbe::dipOf(side * 0.826, -side * 0.564);
        paintDips(shot, QRect(centre.x() - 3, centre.y(), 1, 1), PictureProbe::kPaper);
    }
}

void eraseText(QImage& shot) {
    const QRect picture =
        PictureProbe(shot, 1).deviceRect(QRect(0, 0, PictureProbe::kSide, PictureProbe::kSide));
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y) | 0xff000000u;
            if (pixel != PictureProbe::kInk) shot.setPixel(x, y, PictureProbe::kPaper);
        }
    }
}

void thinCircle(QImage& shot) {
    // Every other column of the circle's upper arc left out.
    for (int i = -99; i <= 99; i += 2) {
        const double x = i / 100.0;
        const QPoint dip = PictureProbe::dipOf(x, std::sqrt(1.0 - x * x));
        paintDips(shot, QRect(dip, QSize(1, 1)), PictureProbe::kPaper);
    }
}

void bendCubic(QImage& shot) {
    const QPoint dip = PictureProbe::dipOf(-1.2, 1.728);
    paintDips(shot, QRect(dip.x() - 1, dip.y() - 1, 3, 3), PictureProbe::kPaper);
}

constexpr Fault kFaults[] = {
    {"hatching at -0.5 missing", "hatching", &dropHatchingAtMinusHalf},
    {"a segment at 0.9", "no hatching at +-0.9", &hatchAtNineTenths},
    {"picture moved one dip down", "axes", &moveOneDipDown},
    {"lines smoothed", "crisp outside text", &smoothLines},
    {"rings of the marks open", "marks", &eraseRings},
    {"no text", "labels", &eraseText},
    {"circle with gaps", "circle", &thinCircle},
    {"cubic with a gap", "cubic", &bendCubic},
};

TEST_F(RealWindow, FigureChecksObjectToADoctoredPress) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    pressWithTheMouse();
    const QImage shot = grabUntil(QStringLiteral("press"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot));
    for (const Fault& fault : kFaults) {
        QImage doctored = shot.copy();
        fault.doctor(doctored);
        const auto elements = FigureCheck::figure();
        const auto element = std::find_if(elements.begin(), elements.end(), [&](const auto& e) {
            return std::string_view(e.name) == fault.element;
        });
        ASSERT_NE(element, elements.end()) << fault.element;
        EXPECT_FALSE(element->check(PictureProbe(doctored, 1)).empty())
            << fault.element << " does not see: " << fault.what;
    }
}

}  // namespace
