// SPDX-License-Identifier: MIT
// The figure leaves the window through the clipboard, as a user takes it:
// under a real X server and window manager and under a real Wayland
// compositor, Ctrl+C after a press, read back by the desktop's own clipboard
// clients (xclip, wl-paste); the picture's menu opened from the keyboard and,
// on an accessibility bus, through AT-SPI, its Copy done there. The SVG
// copied is drawn by librsvg as the picture shows it.
#include <functional>
#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include "AccessibilityBus.h"
#include "AtspiDriver.h"
#include "FigureCheck.h"
#include "FormLayout.h"
#include "InkMatch.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "SwaySession.h"
#include "SwayWindow.h"
#include "TestArtefacts.h"
#include "XSession.h"
#include "support/PressWords.h"

namespace {

// Two fixtures run the program in a display session of their own, one under X and one under
// Wayland, and take the figure out of it through that session's clipboard. SetUp gets the session
// and checks the tools; the test then starts the program, waits on screenshots for the state it
// needs, sends the copy and polls a command-line client run in the same session. In the tests that
// copy a drawn figure, the screenshot taken before the copy is also what the copied image is
// judged by, so nothing may redraw the picture in between.
constexpr int kDpi = 96;
// An upper bound and not a delay: the polling loops here return as soon as their condition holds.
constexpr int kWaitMilliseconds = 30000;
constexpr int kPollMilliseconds = 50;

// A failed read, or bytes that are no PNG, gives a null image. RGB32 drops the alpha channel, so
// each pixel reads as opaque when samePixels compares it.
QImage pngOf(const ToolResult& read) {
    return read.ok() ? QImage::fromData(read.output, "PNG").convertToFormat(QImage::Format_RGB32)
                     : QImage();
}

// The same size and colours, whatever colour space or resolution either records.
bool samePixels(const QImage& a, const QImage& b) {
    // Two null images count as different, so a failed read can't pass for a match. A null `b`
    // needs no test of its own: its size, 0 by 0, differs from that of any `a` that gets this far.
    if (a.isNull() || a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

// Reads the clipboard with `read` until it gives something, or time runs out:
// the program answers the clipboard client from its own event loop.
ToolResult readUntilGiven(const std::function<ToolResult()>& read) {
    // Started before the first read, so the time that read takes counts too. The deadline is
    // looked at between reads and doesn't cut short one in progress.
    const QDeadlineTimer deadline(kWaitMilliseconds);
    ToolResult result = read();
    // Success with no output counts as not given yet. With a 50 ms pause in a 30000 ms limit there
    // are at most 600 further reads. When time runs out the last result is returned as it is,
    // failed or empty, and the caller's own check has to catch it.
    while (!(result.ok() && !result.output.isEmpty()) && !deadline.hasExpired()) {
        QThread::msleep(kPollMilliseconds);
        result = read();
    }
    return result;
}

// SetUp leaves the program unstarted: each test calls launch() itself, because one of them must
// first build the environment the program runs in.
class XClipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        // A skip or a fatal failure inside the helper returns from the helper alone, so SetUp has
        // to look for it before it goes on without a session.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "xclip"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
    }

    // A failed ASSERT returns from this function and not from the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    void launch(const std::optional<QProcessEnvironment>& environment = std::nullopt) {
        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                        prefix_ + QStringLiteral("plotform.log"), failure, {},
                                        environment);
        ASSERT_TRUE(program_) << failure.toStdString();
        // The condition is asked again of the shot that comes back, so the test goes on only with
        // a window seen painted.
        const QImage shot = grab(QStringLiteral("start"), [this](const QImage& s) {
            return program_->painted(s);
        });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    QImage grab(const QString& name, const std::function<bool(const QImage&)>& ready) const {
        return program_->grabUntil(prefix_ + name + QStringLiteral(".png"), ready);
    }

    // Reads one target of the selection, such as image/png or UTF8_STRING; a test that wants both
    // the picture and the words reads twice.
    [[nodiscard]] ToolResult clipboard(const char* type) const {
        return readUntilGiven([this, type] {
            return session_->run(
                QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                 QStringLiteral("-t"), QString::fromLatin1(type)});
        });
    }

    // Members are destroyed in reverse order, so the program ends while its display still runs.
    // Keep the session declared first.
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
};

TEST_F(XClipboard, CtrlCAfterAPressGivesThePictureAndItsWords) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage shot = grab(QStringLiteral("pressed"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot));
    // Sent once the figure is seen on screen: an earlier copy could take the picture before the
    // press was drawn.
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+c")));

    const QImage copied = pngOf(clipboard("image/png"));
    // Saved before the comparison, so a failing run leaves the image to look at.
    copied.save(prefix_ + QStringLiteral("copied.png"));
    EXPECT_TRUE(samePixels(copied, program_->picture(shot)))
        << "the clipboard holds another image than the picture on screen";
    EXPECT_EQ(clipboard("UTF8_STRING").output.toStdString(), kPressWords);
}

// As a vector editor pastes it: the clipboard's SVG, drawn by librsvg.
TEST_F(XClipboard, CtrlCGivesAnSvgThatDrawsAsThePicture) {
    // Checked here and not in SetUp, as the other tests do without this tool.
    ASSERT_TRUE(XSession::installed(QStringLiteral("rsvg-convert")))
        << "rsvg-convert is not installed (tools/install-deps.sh installs librsvg2-bin)";
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage shot = grab(QStringLiteral("pressed"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(shot));
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+c")));

    const ToolResult svg = clipboard("image/svg+xml");
    ASSERT_TRUE(svg.ok()) << svg.errors.toStdString();
    const QString pasted = prefix_ + QStringLiteral("pasted.svg");
    const QString drawn = prefix_ + QStringLiteral("pasted-svg.png");
    {
        // The inner scope closes the file, and so flushes it, before rsvg-convert opens it by
        // name.
        QFile file(pasted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(svg.output), svg.output.size());
    }
    const ToolResult rendered =
        session_->run(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), drawn, pasted});
    ASSERT_TRUE(rendered.ok()) << rendered.errors.toStdString();
    // A drawing that can't be loaded is a null image, and the size check below stops the test on
    // it.
    const QImage image = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    const QImage picture = program_->picture(shot).convertToFormat(QImage::Format_RGB32);
    // No scale is given to rsvg-convert, so the SVG's own size must come out as the picture's size
    // in pixels.
    ASSERT_EQ(image.size(), picture.size());
    const std::vector<QRect> texts = FigureCheck::textBoxes();
    // Serves the failure message only; the count below decides. Both calls need the same
    // arguments, or the point named would not belong to the count.
    const QPoint first = firstUnmatchedInk(image, picture, texts, 1.0);
    EXPECT_EQ(unmatchedInk(image, picture, texts, 1.0), 0)
        << "a mark of one is missing in the other, first at " << first.x() << "," << first.y();
}

TEST_F(XClipboard, TheMenuKeyOpensTheMenuWhoseCopyTakesABlankPicture) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // A click on the picture gives it the focus and draws nothing.
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kPicture1)));
    // The key goes to the widget with the focus, so the mark must be seen first. This shot is also
    // what the open menu is told by.
    const QImage before = grab(QStringLiteral("focused"), [this](const QImage& s) {
        return program_->focusMark(s).has_value();
    });
    ASSERT_TRUE(program_->focusMark(before)) << "the picture did not take the focus";
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Menu")));
    // The menu stands over the picture: the shot of the window changes there.
    const QImage open = grab(QStringLiteral("menu"), [this, &before](const QImage& s) {
        return program_->picture(s) != program_->picture(before);
    });
    ASSERT_NE(program_->picture(open), program_->picture(before)) << "no menu opened";
    // Its first item, Copy, stands highlighted: Return alone takes it.
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Return")));
    EXPECT_EQ(clipboard("UTF8_STRING").output.toStdString(), kBlankWords);
    const QImage copied = pngOf(clipboard("image/png"));
    // A read that gave no PNG has size 0 by 0 and fails here.
    EXPECT_EQ(copied.size(), ProgramWindow::kPicture1.size());
}

TEST_F(XClipboard, ThroughAtSpiTheMenuOpensAndItsCopyIsDone) {
    AccessibilityBus::Start bus = AccessibilityBus::start(
        session_->clientEnvironment(), QStringLiteral(PLOTFORM_E2E_DBUS_CONFIG), prefix_);
    // A machine that can't run the bus skips the test, while a missing tool in SetUp fails it.
    if (!bus.bus) {
        GTEST_SKIP() << "no accessibility bus can run here: " << bus.unavailable.toStdString();
    }
    const std::unique_ptr<AccessibilityBus> accessibility = std::move(bus.bus);
    // The program gets the environment that makes it expose itself without a screen reader; the
    // driver below needs just to reach the bus.
    ASSERT_NO_FATAL_FAILURE(
        launch(accessibility->programEnvironment(session_->clientEnvironment())));
    const AtspiDriver driver(QStringLiteral(PLOTFORM_ATSPI_DRIVER),
                             accessibility->clientEnvironment(session_->clientEnvironment()));
    const qint64 pid = program_->process().pid();
    // The window in front, as the one a screen reader's user works in.
    ASSERT_TRUE(program_->window().activate());
    const QImage before = grab(QStringLiteral("before"), [this](const QImage& s) {
        return program_->painted(s);
    });

    const AtspiDriver::Answer menu = driver.act(
        pid, QStringLiteral("image"), QStringLiteral("Picture1"), QStringLiteral("ShowMenu"));
    ASSERT_TRUE(menu.ok) << menu.errors.toStdString();
    // The answer is the object as it was when the action was asked for, so one call both opens the
    // menu and lists the actions offered.
    const QJsonArray actions = menu.json[QStringLiteral("actions")].toArray();
    EXPECT_TRUE(actions.contains(QStringLiteral("Copy")));
    EXPECT_TRUE(actions.contains(QStringLiteral("Save As…")));
    const QImage open = grab(QStringLiteral("menu"), [this, &before](const QImage& s) {
        return program_->picture(s) != program_->picture(before);
    });
    EXPECT_NE(program_->picture(open), program_->picture(before)) << "no menu opened";
    // Closes the menu, so the Copy below is done as the picture's own action and not as an item of
    // an open menu.
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Escape")));

    const AtspiDriver::Answer copy = driver.act(pid, QStringLiteral("image"),
                                                QStringLiteral("Picture1"), QStringLiteral("Copy"));
    ASSERT_TRUE(copy.ok) << copy.errors.toStdString();
    EXPECT_EQ(clipboard("UTF8_STRING").output.toStdString(), kBlankWords);
    // The bus is a local of this test and would go before the fixture's members, so the program is
    // ended here while its bus still runs.
    program_.reset();
}

// Here the program is a plain child process whose window is found by its process ID, and it is
// worked by keys alone.
class WaylandClipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        takeSessionForTest(SwaySession::start(QStringLiteral(PLOTFORM_E2E_SWAY_CONFIG), prefix_),
                           session_, "Wayland compositor");
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(toolInstalled(QStringLiteral("wl-paste")))
            << "wl-paste is not installed (tools/install-deps.sh installs wl-clipboard)";
    }

    // A null shot is never handed to `ready`. On timeout the last shot comes back, null or not
    // ready, which is why callers test it again.
    QImage grabUntil(const QString& name, const std::function<bool(const QImage&)>& ready) const {
        const QString path = prefix_ + name + QStringLiteral(".png");
        const QDeadlineTimer deadline(kWaitMilliseconds);
        QImage shot = window_->grab(path);
        while (!(!shot.isNull() && ready(shot)) && !deadline.hasExpired()) {
            QThread::msleep(kPollMilliseconds);
            shot = window_->grab(path);
        }
        return shot;
    }

    // Tab until Com1 shows the focus.
    [[nodiscard]] bool tabToCom1(const FormLayout& layout) const {
        // Any change in the button's area counts as the focus arriving. Com1 must therefore not
        // have the focus yet: a Tab that took it away would look the same.
        const QString path = prefix_ + QStringLiteral("focus-com1.png");
        const QImage unfocused = layout.button(window_->grab(path));
        return window_->typeKeyUntil(
            QStringLiteral("Tab"),
            [&] {
                const QImage shot = window_->grab(path);
                return !shot.isNull() && layout.button(shot) != unfocused;
            },
            kWaitMilliseconds);
    }

    // Without --no-newline, wl-paste ends text with a line break of its own, and the exact
    // comparison with the expected words would fail.
    [[nodiscard]] ToolResult clipboard(const char* type) const {
        return readUntilGiven([this, type] {
            return session_->run(QStringLiteral("wl-paste"),
                                 {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                                  QString::fromLatin1(type)});
        });
    }

    // Declared first and so destroyed last: the window and the program go before the compositor
    // they use.
    std::unique_ptr<SwaySession> session_;
    std::optional<ProcessGuard> program_;
    std::optional<SwayWindow> window_;
    QString prefix_;
};

TEST_F(WaylandClipboard, CtrlCAfterAPressGivesThePictureAndItsWords) {
    program_.emplace(QStringLiteral(PLOTFORM_PROGRAM), QStringList{},
                     programEnvironmentWithFullStacks(session_->clientEnvironment()),
                     prefix_ + QStringLiteral("plotform.log"));
    ASSERT_TRUE(program_->started()) << program_->errorText().toStdString();
    window_ = SwayWindow::find(*session_, program_->pid(), kWaitMilliseconds);
    ASSERT_TRUE(window_) << "no window of the program appeared";
    const FormLayout layout(1);
    ASSERT_TRUE(layout.painted(grabUntil(QStringLiteral("start"), [&layout](const QImage& s) {
        return layout.painted(s);
    })));
    // The picture has the focus at first; Tab to Com1, Space presses it.
    ASSERT_TRUE(tabToCom1(layout)) << "Tab did not move the focus to Com1";
    ASSERT_TRUE(window_->typeKey(QStringLiteral("space")));
    const QImage shot = grabUntil(QStringLiteral("pressed"), [&layout](const QImage& s) {
        return layout.figureShown(s);
    });
    ASSERT_TRUE(layout.figureShown(shot));
    // wtype takes its arguments in order: -M holds Ctrl down, -k types c, -m lets Ctrl go.
    ASSERT_TRUE(session_
                    ->run(QStringLiteral("wtype"),
                          {QStringLiteral("-M"), QStringLiteral("ctrl"), QStringLiteral("-k"),
                           QStringLiteral("c"), QStringLiteral("-m"), QStringLiteral("ctrl")})
                    .ok());

    const QImage copied = pngOf(clipboard("image/png"));
    copied.save(prefix_ + QStringLiteral("copied.png"));
    EXPECT_TRUE(samePixels(copied, layout.picture(shot)))
        << "the clipboard holds another image than the picture on screen";
    // Wayland offers are named by MIME type, so the text is asked for by one here and not by X's
    // UTF8_STRING.
    EXPECT_EQ(clipboard("text/plain;charset=utf-8").output.toStdString(), kPressWords);
}

}  // namespace
