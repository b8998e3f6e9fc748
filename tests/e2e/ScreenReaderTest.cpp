// SPDX-License-Identifier: MIT
// The program as a blind user hears it: the real window under a private X
// server and window manager, on a private accessibility bus, with Orca
// speaking through speech-dispatcher into a file. Keys are typed as a user
// types them; the test judges what is said.
#include <memory>
#include <string>

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "AccessibilityBus.h"
#include "AtspiDriver.h"
#include "ProgramWindow.h"
#include "ScreenReader.h"
#include "SessionForTest.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;
// Long enough for a sanitised build to check for leaks at exit.
constexpr int kPromptExitMilliseconds = 10000;

// Orca's review of what lies on the screen, line by line (the desktop layout, keypad).
constexpr auto kReviewCurrentLine = "KP_Up";
constexpr auto kReviewNextLine = "KP_Page_Up";

// A press's notice: Orca says "notification.", then the words of its label.
// The crossings are said as the marks stand, at every press: a second press
// may cut the first notice short.
constexpr auto kFirstPress = "Figure drawn, the curves crossing at";
constexpr auto kAgain = "The same figure again, the curves crossing at";
constexpr auto kCrossings =
    "x equals minus 0 .826, y equals 0 .564 and at x equals 0 .826, y equals minus 0 .564.";

std::string said(const QStringList& heard) {
    return heard.join(QLatin1Char('\n')).toStdString();
}

int count(const QStringList& heard, const QString& words) {
    int n = 0;
    for (const QString& line : heard) n += static_cast<int>(line.count(words));
    return n;
}

class HeardWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QDir().mkpath(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        prefix_ = QStringLiteral(PLOTFORM_E2E_ARTIFACTS "/Heard-") +
                  QString::fromLatin1(info->name()) + QStringLiteral("-");
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(XSession::installed(QStringLiteral("xdotool")))
            << "xdotool is not installed (tools/install-deps.sh installs it)";
        AccessibilityBus::Start bus = AccessibilityBus::start(
            session_->clientEnvironment(), QStringLiteral(PLOTFORM_E2E_DBUS_CONFIG), prefix_);
        if (!bus.bus) {
            GTEST_SKIP() << "no accessibility bus can run here: " << bus.unavailable.toStdString();
        }
        bus_ = std::move(bus.bus);
    }

    // The bus and the display; in Russian, the locale too, which the tests
    // made with localedef (Orca reads its words from it, the program only its language).
    [[nodiscard]] QProcessEnvironment environment() const {
        QProcessEnvironment environment = bus_->clientEnvironment(session_->clientEnvironment());
        if (language_ == QLatin1String("ru")) {
            environment.insert(QStringLiteral("LOCPATH"), QStringLiteral(PLOTFORM_TEST_LOCALES));
            environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
            environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
            environment.remove(QStringLiteral("LC_ALL"));
            environment.remove(QStringLiteral("LC_MESSAGES"));
        }
        return environment;
    }

    // Orca on the bus, speaking; skipped when it cannot run here.
    void startScreenReader() {
        ScreenReader::Start start = ScreenReader::start(QStringLiteral(PLOTFORM_ORCA_LAUNCHER),
                                                        environment(), prefix_, language_);
        if (!start.reader) {
            GTEST_SKIP() << "no screen reader can run here: " << start.unavailable.toStdString();
        }
        reader_ = std::move(start.reader);
    }

    // As a user starts it from a desktop: nothing in its environment asks it
    // to be accessible.
    void startProgram() {
        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                        prefix_ + QStringLiteral("plotform.log"), failure, {},
                                        environment());
        ASSERT_TRUE(program_) << failure.toStdString();
        const QImage shot =
            program_->grabUntil(prefix_ + QStringLiteral("start.png"), [this](const QImage& s) {
                return program_->painted(s);
            });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    // Types `key` and returns what is said after it, once `words` are among it.
    QStringList type(const char* key, const char* words) const {
        const int mark = reader_->said();
        EXPECT_TRUE(program_->window().pressKey(QString::fromLatin1(key)));
        static_cast<void>(reader_->waitToHear(mark, QString::fromUtf8(words)));
        reader_->waitForSilence();
        return reader_->heardSince(mark);
    }

    void expectHeard(const QStringList& heard, const char* words) const {
        EXPECT_GT(count(heard, QString::fromUtf8(words)), 0)
            << "not heard: " << words << "\nheard:\n"
            << said(heard);
    }

    // The picture's menu, asked for by `key` with the focus on the picture,
    // says its first item with no further key, and Escape closes it.
    void expectMenuSays(const char* key, const char* first) const {
        const QStringList heard = type(key, first);
        expectHeard(heard, first);
        // Orca echoes the key and says nothing more once the focus is back.
        static_cast<void>(type("Escape", "escape"));
    }

    // Orca is ended first: Qt holds each key the program gets until the
    // accessibility bus has asked the screen reader about it, and a key still
    // held when the program ends is never freed, which a sanitised build
    // reports as a leak. Orca under load answers late enough for that.
    void closeCleanly() {
        reader_.reset();
        ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(*program_, kPromptExitMilliseconds));
    }

    std::unique_ptr<XSession> session_;
    // Declared after the session and before the reader and the program, so
    // the program ends first, then the reader, then the bus, then the display.
    std::unique_ptr<AccessibilityBus> bus_;
    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
    // What Orca, speech-dispatcher and the program speak.
    QString language_ = QStringLiteral("en");
};

// The figure's lines, as the review reads them out one after another.
const char* const kReviewedLines[] = {
    "Coordinates, x from minus 3 to 3, y from minus 3 to 3.",
    "x axis from minus 3 to 3.",
    "y axis from minus 3 to 3.",
    "7 ticks on the x axis, labelled minus 3, minus 2, minus 1, 0, 1, 2, 3.",
    "7 ticks on the y axis, labelled minus 3, minus 2, minus 1, 0, 1, 2, 3.",
    "Cubic y equals minus x cubed, 6001 points, x from minus 3 to 3.",
    "Unit circle x squared plus y squared equals 1, 4000 points",
    "Crossing of the cubic and the circle, marked at minus 0 .826, 0 .564",
    "Crossing of the cubic and the circle, marked at 0 .826, minus 0 .564",
    "Hatching between the cubic and the circle, 18 vertical strokes",
};

// Orca first, as a blind user starts a session: the window is told, a press
// is told where the focus stands, once, and the picture is read a line at a time.
TEST_F(HeardWindow, PressesAreToldWhereTheFocusIsAndThePictureIsReadInParts) {
    startScreenReader();
    if (IsSkipped() || HasFatalFailure()) return;
    const int atStart = reader_->said();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QStringList heard = reader_->waitToHear(atStart, QStringLiteral("The picture is blank."));
    expectHeard(heard, "Form1 frame.");
    expectHeard(heard, "Picture1 image.");
    expectHeard(heard, "The picture is blank.");

    heard = type("Tab", "push button");
    expectHeard(heard, "Построить push button.");
    expectHeard(heard, "Draws the figure");

    heard = type("Return", "Figure drawn");
    EXPECT_EQ(count(heard, QString::fromLatin1(kFirstPress)), 1) << said(heard);
    expectHeard(heard, "notification.");
    expectHeard(heard, kCrossings);

    for (const char* key : {"Return", "space"}) {
        heard = type(key, "same figure again");
        EXPECT_EQ(count(heard, QString::fromLatin1(kAgain)), 1) << key << ":\n" << said(heard);
        expectHeard(heard, kCrossings);
        EXPECT_EQ(count(heard, QStringLiteral("Figure drawn")), 0) << said(heard);
    }

    heard = type("shift+Tab", "Picture1 image");
    expectHeard(heard, "The picture shows the x axis, the y axis");
    heard = type(kReviewCurrentLine, kReviewedLines[0]);
    expectHeard(heard, kReviewedLines[0]);
    for (std::size_t line = 1; line < std::size(kReviewedLines); ++line) {
        heard = type(kReviewNextLine, kReviewedLines[line]);
        expectHeard(heard, kReviewedLines[line]);
    }
    closeCleanly();
}

// Started before the screen reader, the program is met by it all the same;
// a press is told with the focus left on the picture (pressed through the
// bus, as a screen reader's own command does) and by the mouse.
TEST_F(HeardWindow, AScreenReaderStartedLaterIsMet) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    startScreenReader();
    if (IsSkipped() || HasFatalFailure()) return;
    QStringList heard = reader_->waitToHear(0, QStringLiteral("The picture is blank."));
    expectHeard(heard, "Form1 frame.");
    expectHeard(heard, "Picture1 image.");
    reader_->waitForSilence();

    int mark = reader_->said();
    const AtspiDriver driver(QStringLiteral(PLOTFORM_ATSPI_DRIVER), environment());
    const AtspiDriver::Answer press =
        driver.press(program_->process().pid(), QStringLiteral("Построить"));
    ASSERT_TRUE(press.ok) << press.errors.toStdString();
    static_cast<void>(reader_->waitToHear(mark, QStringLiteral("Figure drawn")));
    reader_->waitForSilence();
    heard = reader_->heardSince(mark);
    EXPECT_EQ(count(heard, QString::fromLatin1(kFirstPress)), 1) << said(heard);

    heard = type("Tab", "push button");
    expectHeard(heard, "Построить push button.");
    mark = reader_->said();
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    static_cast<void>(reader_->waitToHear(mark, QStringLiteral("same figure again")));
    reader_->waitForSilence();
    heard = reader_->heardSince(mark);
    EXPECT_EQ(count(heard, QString::fromLatin1(kAgain)), 1) << said(heard);
    closeCleanly();
}

// The menu opened from the keyboard says its first item, which Return would take.
TEST_F(HeardWindow, TheMenuFromTheKeyboardSaysItsFirstItem) {
    startScreenReader();
    if (IsSkipped() || HasFatalFailure()) return;
    const int atStart = reader_->said();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    static_cast<void>(reader_->waitToHear(atStart, QStringLiteral("The picture is blank.")));
    reader_->waitForSilence();
    expectMenuSays("shift+F10", "Copy");
    expectMenuSays("Menu", "Copy");
    closeCleanly();
}

// Under a Russian locale, with speech-dispatcher and Orca in Russian: every
// word the program adds is Russian, and the crossings reach the voice in
// words, which a Russian voice says right.
TEST_F(HeardWindow, InRussianTheProgramSpeaksRussianAndItsNumbersAreWords) {
    language_ = QStringLiteral("ru");
    startScreenReader();
    if (IsSkipped() || HasFatalFailure()) return;
    const int atStart = reader_->said();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QStringList heard = reader_->waitToHear(atStart, QStringLiteral("Рисунок пуст."));
    expectHeard(heard, "Рисунок пуст.");
    reader_->waitForSilence();
    expectMenuSays("shift+F10", "Копировать");
    expectMenuSays("Menu", "Копировать");

    heard = type("Tab", "Построить");
    expectHeard(heard, "Строит график кубической параболы");
    // The voice is handed each sentence on a line of its own.
    constexpr auto kCrossingsInWords =
        "в точках икс минус ноль целых восемьсот двадцать шесть тысячных, игрек ноль целых "
        "пятьсот шестьдесят четыре тысячных и икс ноль целых восемьсот двадцать шесть тысячных, "
        "игрек минус ноль целых пятьсот шестьдесят четыре тысячных.";
    heard = type("Return", "Рисунок построен");
    expectHeard(heard, "Рисунок построен.");
    expectHeard(heard, kCrossingsInWords);
    QStringList all = heard;
    heard = type("Return", "Тот же рисунок");
    expectHeard(heard, "Тот же рисунок.");
    expectHeard(heard, "Кривые пересекаются в тех же точках икс минус ноль целых");
    all << heard;
    heard = type("shift+Tab", "На рисунке");
    expectHeard(heard, "На рисунке ось x, ось y");
    all << heard;
    for (const char* symbol : {"двоеточие", "точка с запятой", "скобка"})
        EXPECT_EQ(count(all, QString::fromUtf8(symbol)), 0) << symbol << ":\n" << said(all);
    for (const char* english : {"Figure", "figure", "crossing", "picture", "Draws", "Copy"})
        EXPECT_EQ(count(all, QString::fromLatin1(english)), 0) << english << ":\n" << said(all);
    closeCleanly();
}

}  // namespace
