// SPDX-License-Identifier: MIT
// The program as a user meets it on a Wayland desktop: a native window under a
// real compositor (sway, headless), driven by typed keys, judged by the
// compositor's screenshots, moved between scales and closed by the compositor.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDeadlineTimer>
#include <QImage>
#include <QMargins>
#include <QThread>

#include <gtest/gtest.h>

#include "FigureCheck.h"
#include "FigureExpectations.h"
#include "FormLayout.h"
#include "PictureProbe.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "SessionForTest.h"
#include "SwaySession.h"
#include "SwayWindow.h"
#include "TestArtefacts.h"
#include "WestonSession.h"

namespace {

// Long enough for a sanitised build to start and to draw a press.
constexpr int kWaitMilliseconds = 30000;
constexpr int kPollMilliseconds = 50;
// Time enough for the window to answer what the compositor asked of it.
constexpr int kSettleMilliseconds = 500;
// The program must be gone this soon after the compositor asks it to close.
constexpr int kPromptExitMilliseconds = 5000;
// The outputs of sway-config: the first at scale 1, the second at scale 2.
constexpr auto kOutputAtOne = "HEADLESS-1";
constexpr auto kOutputAtTwo = "HEADLESS-2";
constexpr QSize kClientSize = FormLayout::kClientArea.size();

// The program started as a user starts it, and its window.
struct Launched {
    ProcessGuard process;
    SwayWindow window;
};

class WaylandWindow : public ::testing::Test {
  protected:
    using Ready = std::function<bool(const QImage&, const FormLayout&)>;

    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        takeSessionForTest(SwaySession::start(QStringLiteral(PLOTFORM_E2E_SWAY_CONFIG), prefix_),
                           session_, "Wayland compositor");
    }

    QString artefact(const QString& name) const { return prefix_ + name; }

    // Starts the program on the output that has the focus and waits until its
    // window has painted itself there.
    void launch(std::optional<Launched>& program, const QString& name) {
        ProcessGuard process(QStringLiteral(PLOTFORM_PROGRAM), {},
                             programEnvironmentWithFullStacks(session_->clientEnvironment()),
                             artefact(name + QStringLiteral("-plotform.log")));
        ASSERT_TRUE(process.started()) << process.errorText().toStdString();
        std::optional<SwayWindow> window =
            SwayWindow::find(*session_, process.pid(), kWaitMilliseconds);
        ASSERT_TRUE(window) << "no window of the program appeared";
        program.emplace(Launched{std::move(process), *window});
        const QImage shot = grabUntil(*program, name + QStringLiteral("-start"),
                                      [](const QImage& s, const FormLayout& layout) {
                                          return layout.painted(s);
                                      });
        ASSERT_TRUE(layoutOf(*program).painted(shot)) << "the window never painted itself";
    }

    // The layout of shots of the window at the scale of its output now.
    static FormLayout layoutOf(const Launched& program) {
        const std::optional<SwayWindow::State> state = program.window.state();
        return FormLayout(state ? static_cast<int>(std::lround(state->scale)) : 0);
    }

    // Grabs the client area until `ready` holds for the shot at the window's
    // present scale, or time runs out; returns the last shot either way.
    QImage grabUntil(const Launched& program, const QString& name, const Ready& ready) const {
        const QString path = artefact(name + QStringLiteral(".png"));
        const QDeadlineTimer deadline(kWaitMilliseconds);
        QImage shot = program.window.grab(path);
        while (!(!shot.isNull() && ready(shot, layoutOf(program))) && !deadline.hasExpired()) {
            QThread::msleep(kPollMilliseconds);
            shot = program.window.grab(path);
        }
        return shot;
    }

    // Picture1 has the focus when the window opens; Tab gives it to Com1.
    void focusCom1(const Launched& program, const QString& name) {
        const QImage before = program.window.grab(artefact(name + QStringLiteral("-focus.png")));
        const QImage focused = layoutOf(program).button(before);
        const QString path = artefact(name + QStringLiteral("-focus-com1.png"));
        const bool moved = program.window.typeKeyUntil(
            QStringLiteral("Tab"),
            [&] {
                const QImage shot = program.window.grab(path);
                return !shot.isNull() && layoutOf(program).button(shot) != focused;
            },
            kWaitMilliseconds);
        ASSERT_TRUE(moved) << "Tab did not move the focus";
    }

    // Space on the focused Com1; returns the shot with the figure.
    QImage pressWithSpace(const Launched& program, const QString& name) {
        EXPECT_TRUE(program.window.typeKey(QStringLiteral("space")));
        return grabUntil(program, name, [](const QImage& s, const FormLayout& layout) {
            return layout.figureShown(s);
        });
    }

    std::unique_ptr<SwaySession> session_;
    // Declared after the session, so the programs end before their desktop.
    std::optional<Launched> first_;
    std::optional<Launched> second_;
    QString prefix_;
};

TEST_F(WaylandWindow, OpensNativelyAsForm1OfItsSizeWithABlankPicture) {
    ASSERT_NO_FATAL_FAILURE(launch(first_, QStringLiteral("first")));
    const std::optional<SwayWindow::State> state = first_->window.state();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, QStringLiteral("Form1"));
    EXPECT_EQ(state->appId, QStringLiteral(PLOTFORM_COMPONENT_ID))
        << "the desktop entry matches by app_id";
    EXPECT_EQ(state->shell, QStringLiteral("xdg_shell")) << "not a native Wayland window";
    EXPECT_EQ(state->surfaceSize, kClientSize);
    EXPECT_EQ(state->scale, 1.0);
    // Sway floats a window whose least and greatest sizes are one.
    EXPECT_TRUE(state->floating) << "the window does not say its size is fixed";
    // The title bar is sway's, which has no buttons, and Qt draws no frame of
    // its own: the window's surface is its client area.
    EXPECT_EQ(state->border, QStringLiteral("normal")) << "the window decorates itself";

    // The picture, first in the tab order, has the focus and shows its mark;
    // with the focus on Com1 the picture is paper to its edge.
    // Shown once sway has given the window the keyboard.
    const QImage focused = grabUntil(*first_, QStringLiteral("blank-focused"),
                                     [](const QImage& s, const FormLayout& layout) {
                                         return layout.focusMark(s).has_value();
                                     });
    EXPECT_TRUE(FormLayout(1).focusMark(focused)) << "the focused picture shows no focus mark";
    ASSERT_NO_FATAL_FAILURE(focusCom1(*first_, QStringLiteral("first")));
    const QImage blank =
        grabUntil(*first_, QStringLiteral("blank"), [](const QImage& s, const FormLayout& layout) {
            return !layout.focusMark(s);
        });
    const FigureCheck::Findings misplaced = FormLayout(1).misplaced(blank);
    EXPECT_TRUE(misplaced.empty()) << joined(misplaced);
    expectBlank(blank, 1);

    // Asked for another size, the window keeps its own.
    ASSERT_TRUE(first_->window.resize(QSize(600, 600)));
    QThread::msleep(kSettleMilliseconds);
    const std::optional<SwayWindow::State> resized = first_->window.state();
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->surfaceSize, kClientSize);
}

TEST_F(WaylandWindow, KeyboardPressDrawsTheFigure) {
    ASSERT_NO_FATAL_FAILURE(launch(first_, QStringLiteral("first")));
    ASSERT_NO_FATAL_FAILURE(focusCom1(*first_, QStringLiteral("first")));
    const QImage shot = pressWithSpace(*first_, QStringLiteral("press"));
    ASSERT_TRUE(FormLayout(1).figureShown(shot)) << "Space on Com1 drew nothing";
    expectFigure(shot, 1);
}

// One way the scale of the screen under a shown figure changes.
struct ScaleChange {
    const char* name;
    const char* from;  // the output the window opens on
    const char* to;    // the output it ends on
    bool moved;        // moved there, or the output's own scale changed
    int scale;         // the scale it ends at
    // Whether the toolkit gives the window a buffer of the new scale. Qt 6.4
    // does when the window enters another output, but keeps the old buffer
    // scale when its own output's scale changes, and the compositor enlarges
    // the whole window: then the figure only has to be all there.
    bool redrawn;
};

constexpr ScaleChange kScaleChanges[] = {
    {"MovedFromScaleOneToTwo", kOutputAtOne, kOutputAtTwo, true, 2, true},
    {"MovedFromScaleTwoToOne", kOutputAtTwo, kOutputAtOne, true, 1, true},
    {"ItsOutputGoesFromScaleOneToTwo", kOutputAtOne, kOutputAtOne, false, 2, false},
};

class WaylandScaleChange : public WaylandWindow, public ::testing::WithParamInterface<ScaleChange> {
  protected:
    // Opens a window on `output`, presses Com1 there and returns the shot.
    QImage openAndPress(std::optional<Launched>& program, const QString& output,
                        const QString& name) {
        EXPECT_TRUE(session_->command(QStringLiteral("focus output ") + output));
        launch(program, name);
        if (!program) return {};
        focusCom1(*program, name);
        return pressWithSpace(*program, name + QStringLiteral("-press"));
    }

    // The figure as it must look at `scale`: every element, and the text at
    // that resolution rather than enlarged.
    static void expectFigureDrawnAt(const QImage& shot, int scale) {
        ASSERT_TRUE(FormLayout(scale).figureShown(shot)) << "no figure at scale " << scale;
        expectFigure(shot, scale);
        if (scale == 1) return;
        const FigureCheck::Findings enlarged =
            FigureCheck::textAtFullResolution(PictureProbe(shot, scale));
        EXPECT_TRUE(enlarged.empty()) << "enlarged, not drawn again:" << joined(enlarged);
    }
};

// After the change the window shows the figure pixel for pixel as a window
// that opened at the new scale shows it, and a new press there changes nothing.
TEST_P(WaylandScaleChange, ShowsTheFigureAsAWindowThatOpenedThere) {
    const ScaleChange change = GetParam();
    const QString from = QString::fromLatin1(change.from);
    const QString to = QString::fromLatin1(change.to);
    const QImage before = openAndPress(first_, from, QStringLiteral("first"));
    ASSERT_FALSE(HasFatalFailure());
    const int fromScale = layoutOf(*first_).scale();
    ASSERT_NE(fromScale, change.scale);
    ASSERT_NO_FATAL_FAILURE(expectFigureDrawnAt(before, fromScale));
    const FormLayout after(change.scale);

    if (!change.redrawn) {
        ASSERT_TRUE(
            session_->command(QStringLiteral("output %1 scale %2").arg(to).arg(change.scale)));
        const QImage changed = grabUntil(
            *first_, QStringLiteral("first-after"), [&](const QImage& s, const FormLayout& layout) {
                return layout.scale() == change.scale && layout.figureShown(s);
            });
        ASSERT_EQ(layoutOf(*first_).scale(), change.scale);
        expectFigure(changed, change.scale);
        expectFigure(pressWithSpace(*first_, QStringLiteral("first-again")), change.scale);
        return;
    }

    const QImage there = openAndPress(second_, to, QStringLiteral("second"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(layoutOf(*second_).scale(), change.scale);
    ASSERT_NO_FATAL_FAILURE(expectFigureDrawnAt(there, change.scale));
    const QImage reference = after.picture(there);

    ASSERT_TRUE(first_->window.moveToOutput(to));
    ASSERT_TRUE(first_->window.focus()) << "the moved window could not be raised";
    // Until the window has drawn itself again, the compositor shows its old buffer resized.
    const QImage moved = grabUntil(
        *first_, QStringLiteral("first-after"), [&](const QImage& s, const FormLayout& layout) {
            return layout.scale() == change.scale && layout.picture(s) == reference;
        });
    ASSERT_EQ(layoutOf(*first_).scale(), change.scale);
    EXPECT_TRUE(after.picture(moved) == reference)
        << "the figure differs from one drawn at this scale from the start";
    expectFigureDrawnAt(moved, change.scale);

    const QImage again = pressWithSpace(*first_, QStringLiteral("first-again"));
    EXPECT_TRUE(after.picture(again) == reference) << "a press at the new scale changed the figure";
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandScaleChange, ::testing::ValuesIn(kScaleChanges),
                         [](const ::testing::TestParamInfo<ScaleChange>& row) {
                             return std::string(row.param.name);
                         });

// As a desktop closes a window: the compositor sends xdg_toplevel close, and
// the program ends at once, with success.
class WaylandClose : public WaylandWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(WaylandClose, EndsAtOnceWithSuccess) {
    ASSERT_NO_FATAL_FAILURE(launch(first_, QStringLiteral("first")));
    if (GetParam()) {
        ASSERT_NO_FATAL_FAILURE(focusCom1(*first_, QStringLiteral("first")));
        ASSERT_TRUE(FormLayout(1).figureShown(pressWithSpace(*first_, QStringLiteral("press"))));
    }
    ASSERT_TRUE(first_->window.close());
    ASSERT_TRUE(first_->process.waitForExit(kPromptExitMilliseconds))
        << "the program still runs after the compositor asked its window to close";
    EXPECT_TRUE(first_->process.exitedNormally());
    EXPECT_EQ(first_->process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterAPress, WaylandClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "AfterAPress" : "BeforeAnyPress");
                         });

// Weston draws no frames: Qt draws its own around the window. Weston gives no
// input either, so this stops at the window as it opens.
TEST(WestonWindow, OpensNativelyAsForm1OfItsSizeInQtsOwnFrameWithABlankPicture) {
    const QString prefix = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
    std::unique_ptr<WestonSession> session;
    takeSessionForTest(WestonSession::start(prefix), session, "Wayland compositor");
    if (IsSkipped() || HasFatalFailure()) return;
    ProcessGuard program(QStringLiteral(PLOTFORM_PROGRAM), {},
                         programEnvironmentWithFullStacks(session->clientEnvironment()),
                         prefix + QStringLiteral("plotform.log"));
    ASSERT_TRUE(program.started()) << program.errorText().toStdString();

    const QDeadlineTimer deadline(kWaitMilliseconds);
    std::optional<WestonSession::View> view = session->view(program.pid());
    while (!view && !deadline.hasExpired()) {
        QThread::msleep(kPollMilliseconds);
        view = session->view(program.pid());
    }
    ASSERT_TRUE(view) << "no window of the program drew itself";
    EXPECT_EQ(view->title, QStringLiteral("Form1"));
    EXPECT_EQ(view->appId, QStringLiteral(PLOTFORM_COMPONENT_ID));
    EXPECT_EQ(view->opaque.size(), kClientSize);
    // Qt's frame: a title bar above the client area, a border on the other sides.
    const QMargins frame(view->opaque.left() - view->surface.left(),
                         view->opaque.top() - view->surface.top(),
                         view->surface.right() - view->opaque.right(),
                         view->surface.bottom() - view->opaque.bottom());
    EXPECT_GT(frame.top(), frame.left()) << "no title bar above the client area";
    EXPECT_GE(std::min({frame.left(), frame.right(), frame.bottom()}), 0);

    const FormLayout layout(1);
    QImage client;
    while (!layout.painted(client) && !deadline.hasExpired()) {
        client = session->screenshot(prefix + QStringLiteral("screen.png")).copy(view->opaque);
    }
    ASSERT_TRUE(layout.painted(client)) << "the window never painted itself";
    client.save(prefix + QStringLiteral("blank.png"));
    const FigureCheck::Findings misplaced = layout.misplaced(client);
    EXPECT_TRUE(misplaced.empty()) << joined(misplaced);
    expectBlank(client, 1);
}

}  // namespace
