// SPDX-License-Identifier: MIT
// The real program where memory is short, as a user would start it: under an
// address-space limit (ulimit -v) at a scale (QT_SCALE_FACTOR). Each run must
// end in one of three ways: the window shows the figure, or a press shows the
// failure box over a window that goes on (or the box's words on standard
// error where even the box cannot be painted), and the window then closes
// with status 0; or the program ends by itself with one line of its own and
// status 1. Never a signal, a core, a hang or a black window. After the press
// some runs open one more door: the Save As dialog (Ctrl+S, then Escape) or
// Copy (Ctrl+C, the clipboard's PNG read back); each opens, or is refused
// with one line of ours (and the box where it has room), never a PNG of nothing.
#include <algorithm>
#include <cmath>
#include <iostream>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "FormLayout.h"
#include "PictureProbe.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "SessionForTest.h"
#include "XSession.h"
#include "XWindow.h"
#include "support/Sanitizers.h"

namespace {

constexpr int kDpi = 96;
constexpr rlim_t kMebibyte = rlim_t{1} << 20U;
// The program's own start-up limit, and what a loaded machine may add to it.
constexpr int kStartMilliseconds = 45000;
// Time for the first frame, and for a press at the largest scale.
constexpr int kPaintMilliseconds = 15000;
constexpr int kPressMilliseconds = 20000;
// The program must be gone this soon after the window manager asks it to close.
constexpr int kPromptExitMilliseconds = 5000;
constexpr int kLookMilliseconds = 200;
constexpr auto kTitle = "Form1";
constexpr auto kDialogTitle = "Save As";
// What the program says where a door has no room.
constexpr auto kNoDialog = "plotform: The Save As dialog could not be opened";
constexpr auto kNoImage = "plotform: The picture could not be copied";

// The window's size in dips at a scale of 1, and room round it for the
// window manager's frame and the start's margins.
constexpr QSize kWindowDips{390, 422};
constexpr QSize kFrameRoom{100, 200};

// Up to this scale the window is shown unshrunk; above it, on a screen of
// that scale's size, shrunk to fit as on any real screen. A larger screen
// would take seconds to grab at every look.
constexpr double kLargestUnshrunkScale = 12.0;

// A screen the window fits at `scale` unshrunk: the limits are those of the
// window at that size, as a screen large enough shows it.
QSize screenFor(double scale) {
    const double shown = std::min(scale, kLargestUnshrunkScale);
    const QSize window(static_cast<int>(std::ceil(kWindowDips.width() * shown)),
                       static_cast<int>(std::ceil(kWindowDips.height() * shown)));
    return (window + kFrameRoom).expandedTo(XSession::kScreenSize);
}

// What is done after the press.
enum class Door { None, Save, Copy };

struct Point {
    int mebibytes;
    double scale;
    Door door = Door::None;
};

// Each side of the boundaries found by bisecting the limit at each scale:
// below ~85 MiB no platform plugin loads; to ~108 MiB Qt's threads cannot
// start; then the window's image runs out (to ~125 MiB at 4, ~200 MiB at 10,
// ~350 MiB at 20), then the picture's, whose failure the box reports, or its
// words on standard error where the box has no room either. At 12 and above
// the picture has no image at all. The dialog and the copy are tried each
// side of where they find room.
const Point kPoints[] = {
    {80, 1},
    {95, 1},
    {108, 1},
    {110, 1},
    {115, 4},
    {125, 4},
    {130, 4},
    {150, 10},
    {200, 10},
    {250, 10},
    {400, 20},
    {600, 20},
    {248, 10.8},
    {300, 10.8},
    {250, 11},
    {300, 11},
    {300, 12},
    {110, 1, Door::Save},
    {140, 1, Door::Save},
    {130, 4, Door::Save},
    {170, 4, Door::Save},
    {250, 10, Door::Save},
    {400, 10, Door::Save},
    {300, 11, Door::Save},
    {450, 11, Door::Save},
    {110, 1, Door::Copy},
    {120, 1, Door::Copy},
    {130, 4, Door::Copy},
    {140, 4, Door::Copy},
    {250, 10, Door::Copy},
    {300, 11, Door::Copy},
    {320, 11, Door::Copy},
    {300, 12, Door::Copy},
};

std::string pointName(const Point& point) {
    std::string scale =
        QString::number(point.scale).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    const char* door = point.door == Door::Save ? "_save" : point.door == Door::Copy ? "_copy" : "";
    return std::to_string(point.mebibytes) + "MiB_scale" + scale + door;
}

std::string nameOf(const ::testing::TestParamInfo<Point>& info) {
    return pointName(info.param);
}

// The lines of the program's standard error that are its own.
// The program's lines that tell of a failure: not the note that a window too
// large for the screen is shown smaller.
QStringList ourLines(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList ours;
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
        const bool note = line.contains(QLatin1String("; it is shown at "));
        if (line.startsWith(QLatin1String("plotform: ")) && !note) ours.append(line);
    }
    return ours;
}

QString lastLine(const QString& log) {
    return ProcessGuard::logTail(log).section(QLatin1Char('\n'), -1).trimmed();
}

class LowMemory : public ::testing::TestWithParam<Point> {
  protected:
    void SetUp() override {
        if (kUnderAddressSanitizer) {
            GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory, so the program "
                            "cannot start under an address-space limit at all";
        }
        QDir().mkpath(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        prefix_ = QStringLiteral(PLOTFORM_E2E_ARTIFACTS "/LowMemory-%1-")
                      .arg(pointName(GetParam()).c_str());
        log_ = prefix_ + QStringLiteral("plotform.log");
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_,
                             screenFor(GetParam().scale));
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(cores_.isValid());
    }

    void TearDown() override {
        if (!cores_.isValid()) return;
        EXPECT_TRUE(QDir(cores_.path()).entryList({QStringLiteral("core*")}, QDir::Files).isEmpty())
            << "a core file was left in " << cores_.path().toStdString();
        std::cout << "outcome " << pointName(GetParam()) << ": " << outcome_ << '\n';
    }

    // The program ended by itself: with status 1 and one line of ours, last.
    void expectOurEnd() {
        ASSERT_TRUE(process_->exitedNormally()) << "the program died of a signal; it said: "
                                                << ProcessGuard::logTail(log_).toStdString();
        EXPECT_EQ(process_->exitCode(), 1);
        const QStringList ours = ourLines(log_);
        EXPECT_EQ(ours.size(), 1) << ours.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lastLine(log_).startsWith(QLatin1String("plotform: ")))
            << "the last line is Qt's: " << lastLine(log_).toStdString();
        outcome_ +=
            "ended " + std::to_string(process_->exitCode()) + ": " + lastLine(log_).toStdString();
    }

    // The part of the picture on the screen, as grabbed from the screen: the
    // window may be larger than the screen at a scale of 10 or 20.
    [[nodiscard]] QImage visiblePicture(const XWindow& form, const QString& name) const {
        const std::optional<XWindow::Geometry> at = form.geometry();
        if (!at) return {};
        const QImage screen = session_->grabScreen(prefix_ + name);
        const double scale = GetParam().scale;
        const QRectF dips(FormLayout::kPicture1);
        const QRect picture = QRectF(dips.topLeft() * scale, dips.size() * scale)
                                  .toAlignedRect()
                                  .translated(at->position);
        return screen.copy(picture.intersected(screen.rect()));
    }

    // Painted: the picture shows paper where a black window would show black.
    [[nodiscard]] static bool paper(const QImage& picture, double scale) {
        const auto inside = static_cast<int>(std::ceil((FormLayout::kFocusMarkDips + 1) * scale));
        return picture.width() > inside && picture.height() > inside &&
               (picture.pixel(inside, inside) | 0xff000000U) == PictureProbe::kPaper;
    }

    [[nodiscard]] static bool inked(const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if ((picture.pixel(x, y) | 0xff000000U) == PictureProbe::kInk) return true;
            }
        }
        return false;
    }

    // The window until it is found, or until the program ends.
    [[nodiscard]] std::optional<XWindow> waitForTheWindow() {
        const QDeadlineTimer deadline(kStartMilliseconds);
        while (!deadline.hasExpired() && !process_->waitForExit(0)) {
            if (auto form = XWindow::find(*session_, QString::fromLatin1(kTitle), process_->pid(),
                                          kLookMilliseconds)) {
                return form;
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<XWindow> box(const XWindow& form) const {
        const std::optional<XWindow> other = XWindow::find(
            *session_, QString::fromLatin1(kTitle), process_->pid(), kLookMilliseconds, form.id());
        if (!other) return std::nullopt;
        const QByteArray owner = other->property(QStringLiteral("WM_TRANSIENT_FOR")).trimmed();
        if (!owner.endsWith("# 0x" + QByteArray::number(form.id().toULongLong(), 16))) {
            return std::nullopt;
        }
        return other;
    }

    // Presses Com1 and waits for the figure, the box or the end.
    void pressAndJudge(const XWindow& form) {
        ASSERT_TRUE(form.activate());
        ASSERT_TRUE(form.pressKey(QStringLiteral("Tab")));
        ASSERT_TRUE(form.pressKey(QStringLiteral("space")));
        // At 12 and above the part of the picture on the screen holds nothing of the figure.
        const bool figureOnScreen = GetParam().scale <= 11;
        const QDeadlineTimer deadline(kPressMilliseconds);
        while (!deadline.hasExpired()) {
            if (process_->waitForExit(0)) return expectOurEnd();
            if (box(form)) return dismissTheBox(form);
            if (!ourLines(log_).isEmpty()) {
                outcome_ += "the box's words on stderr: " + lastLine(log_).toStdString() + "; ";
                return;
            }
            if (figureOnScreen && inked(visiblePicture(form, QStringLiteral("pressed.png")))) {
                outcome_ += "the figure; ";
                return;
            }
        }
        ASSERT_FALSE(figureOnScreen) << "a press showed neither the figure nor the failure box";
        outcome_ += "no box (the figure is off the screen); ";
    }

    // The program's line `said` came, the one line of its own since the door was opened.
    [[nodiscard]] bool said(const char* line) const {
        const QStringList ours = ourLines(log_);
        return ours.size() == linesBeforeTheDoor_ + 1 &&
               ours.back().startsWith(QLatin1String(line));
    }

    // Dismisses the failure box over `form` with Escape, if it stands there.
    void dismissTheBox(const XWindow& form) {
        const std::optional<XWindow> shown = box(form);
        if (!shown) return;
        outcome_ += "the box; ";
        ASSERT_TRUE(shown->activate());
        ASSERT_TRUE(shown->pressKey(QStringLiteral("Escape")));
        const QDeadlineTimer gone(kPromptExitMilliseconds);
        while (box(form) && !gone.hasExpired()) {
        }
        ASSERT_FALSE(box(form)) << "the failure box stayed";
    }

    // Ctrl+S: the dialog opens and Escape closes it, or the program says it
    // has no room for it: in the box where that has room, and then in a line.
    void saveAndJudge(const XWindow& form) {
        linesBeforeTheDoor_ = ourLines(log_).size();
        ASSERT_TRUE(form.activate());
        ASSERT_TRUE(form.pressKey(QStringLiteral("ctrl+s")));
        const QDeadlineTimer deadline(kPressMilliseconds);
        while (!deadline.hasExpired()) {
            if (process_->waitForExit(0)) return expectOurEnd();
            if (box(form)) {
                ASSERT_NO_FATAL_FAILURE(dismissTheBox(form));
            }
            if (const auto dialog = XWindow::find(*session_, QString::fromLatin1(kDialogTitle),
                                                  process_->pid(), kLookMilliseconds)) {
                outcome_ += "the dialog; ";
                ASSERT_TRUE(dialog->pressKey(QStringLiteral("Escape")));
                const QDeadlineTimer gone(kPromptExitMilliseconds);
                while (XWindow::find(*session_, QString::fromLatin1(kDialogTitle), process_->pid(),
                                     0) &&
                       !gone.hasExpired()) {
                }
                ASSERT_FALSE(
                    XWindow::find(*session_, QString::fromLatin1(kDialogTitle), process_->pid(), 0))
                    << "the dialog stayed after Escape";
                return;
            }
            if (said(kNoDialog)) {
                outcome_ += "no room for the dialog; ";
                return;
            }
        }
        FAIL() << "Ctrl+S opened no dialog and said nothing; it said: "
               << ProcessGuard::logTail(log_).toStdString();
    }

    [[nodiscard]] ToolResult clipboard(const char* type) const {
        return session_->run(
            QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
             QStringLiteral("-t"), QString::fromLatin1(type)});
    }

    // Ctrl+C: the clipboard gives a PNG of the picture in device pixels, or
    // the program says the image could not be copied and offers no PNG.
    void copyAndJudge(const XWindow& form) {
        ASSERT_TRUE(XSession::installed(QStringLiteral("xclip")))
            << "xclip is not installed (tools/install-deps.sh installs it)";
        linesBeforeTheDoor_ = ourLines(log_).size();
        ASSERT_TRUE(form.activate());
        ASSERT_TRUE(form.pressKey(QStringLiteral("ctrl+c")));
        const QDeadlineTimer deadline(kPressMilliseconds);
        while (!deadline.hasExpired()) {
            if (process_->waitForExit(0)) return expectOurEnd();
            if (box(form)) {
                ASSERT_NO_FATAL_FAILURE(dismissTheBox(form));
            }
            // What the clipboard offers, as a reader first asks it.
            const bool offersPng = clipboard("TARGETS").output.split('\n').contains("image/png");
            if (said(kNoImage)) {
                outcome_ += "no image to copy; ";
                EXPECT_FALSE(offersPng) << "a PNG is offered all the same";
                if (ourLines(log_).back().contains(QLatin1String("words were copied"))) {
                    EXPECT_FALSE(clipboard("UTF8_STRING").output.isEmpty()) << "no words either";
                }
                return;
            }
            if (!offersPng) continue;
            const ToolResult png = clipboard("image/png");
            ASSERT_TRUE(png.ok()) << png.errors.toStdString();
            ASSERT_FALSE(png.output.isEmpty()) << "the clipboard offers a PNG of 0 bytes";
            const QImage image = QImage::fromData(png.output, "PNG");
            const double side = FormLayout::kPicture1.width() * GetParam().scale;
            EXPECT_EQ(image.width(), static_cast<int>(std::ceil(side))) << "not the picture";
            outcome_ += "copied " + std::to_string(png.output.size()) + " bytes; ";
            return;
        }
        FAIL() << "Ctrl+C put nothing on the clipboard and said nothing";
    }

    QString prefix_;
    QString log_;
    QTemporaryDir cores_;
    std::unique_ptr<XSession> session_;
    // Declared after the session, so the program ends before its display.
    std::optional<ProcessGuard> process_;
    std::string outcome_;
    qsizetype linesBeforeTheDoor_ = 0;
};

TEST_P(LowMemory, ShowsTheFigureOrTheFailureOrEndsWithOneLineOfItsOwn) {
    const Point point = GetParam();
    QProcessEnvironment environment = session_->clientEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(point.scale));
    process_.emplace(
        QStringLiteral(PLOTFORM_PROGRAM), QStringList{}, programEnvironment(environment), log_,
        ProcessGuard::Limits{static_cast<rlim_t>(point.mebibytes) * kMebibyte, cores_.path()});
    ASSERT_TRUE(process_->started()) << process_->errorText().toStdString();

    const std::optional<XWindow> form = waitForTheWindow();
    if (!form) {
        ASSERT_TRUE(process_->waitForExit(kPromptExitMilliseconds))
            << "no window and no end: the start hangs; it said: "
            << ProcessGuard::logTail(log_).toStdString();
        return expectOurEnd();
    }
    // The first frame, or the program's own end where it cannot paint one.
    const QDeadlineTimer painting(kPaintMilliseconds);
    while (!paper(visiblePicture(*form, QStringLiteral("shown.png")), point.scale)) {
        if (process_->waitForExit(0)) return expectOurEnd();
        ASSERT_FALSE(painting.hasExpired()) << "the window stays black";
        QThread::msleep(kLookMilliseconds);
    }
    outcome_ = "shown; ";
    ASSERT_NO_FATAL_FAILURE(pressAndJudge(*form));
    if (!process_->waitForExit(0) && outcome_.find("ended") == std::string::npos) {
        if (point.door == Door::Save) {
            ASSERT_NO_FATAL_FAILURE(saveAndJudge(*form));
        }
        if (point.door == Door::Copy) {
            ASSERT_NO_FATAL_FAILURE(copyAndJudge(*form));
        }
    }
    if (process_->waitForExit(0)) {
        if (outcome_.find("ended") == std::string::npos) expectOurEnd();
        return;
    }
    ASSERT_TRUE(form->activate());
    ASSERT_TRUE(form->pressKey(QStringLiteral("alt+F4")));
    ASSERT_TRUE(process_->waitForExit(kPromptExitMilliseconds))
        << "the program still runs after the window manager asked its window to close";
    ASSERT_TRUE(process_->exitedNormally()) << ProcessGuard::logTail(log_).toStdString();
    EXPECT_EQ(process_->exitCode(), 0);
    outcome_ += "closed " + std::to_string(process_->exitCode());
}

INSTANTIATE_TEST_SUITE_P(Limits, LowMemory, ::testing::ValuesIn(kPoints), nameOf);

}  // namespace
