// SPDX-License-Identifier: MIT
// The start and the end at their edges, under a real X server and window
// manager: a window mapped where it is not drawn (iconified, on another
// desktop) outlives the start-up limit; a window too large for the screen at
// the scale asked is shown whole, smaller, with one line saying so; and a copy
// outlives the window for as long as a slow clipboard manager takes to take it.
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include "FormLayout.h"
#include "PictureProbe.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "SlowClipboardManager.h"
#include "TestArtefacts.h"
#include "XSession.h"
#include "XWindow.h"
#include "support/PressWords.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kDpi = 96;
constexpr int kWaitMilliseconds = 30000;
constexpr int kPollMilliseconds = 50;
constexpr auto kTitle = "Form1";
// What a loaded machine may add to the short limit before the alarm has surely gone off.
constexpr seconds kPastTheLimit{PLOTFORM_SHORT_LIMIT_SECONDS + 3};

QStringList ourLines(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList ours;
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("plotform: "))) ours.append(line);
    }
    return ours;
}

// The program's window titled Form1, viewable or not, once there is one.
std::optional<QString> anyWindowOf(const XSession& session, qint64 pid) {
    const QDeadlineTimer deadline(kWaitMilliseconds);
    while (!deadline.hasExpired()) {
        const ToolResult found =
            session.run(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid),
                         QStringLiteral("--name"), QStringLiteral("^Form1$")});
        const QByteArray id = found.output.trimmed().split('\n').constFirst();
        if (found.ok() && !id.isEmpty()) return QString::fromLatin1(id);
        QThread::msleep(kPollMilliseconds);
    }
    return std::nullopt;
}

QByteArray propertyOf(const XSession& session, const QString& window, const QString& name) {
    return session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name}).output;
}

// Until `holds` says yes of the window's property `name`, or time runs out.
bool propertyComes(const XSession& session, const QString& window, const QString& name,
                   const QByteArray& holds) {
    const QDeadlineTimer deadline(kWaitMilliseconds);
    while (!deadline.hasExpired()) {
        if (propertyOf(session, window, name).contains(holds)) return true;
        QThread::msleep(kPollMilliseconds);
    }
    return false;
}

// One way a window manager maps the window where it is not drawn.
struct Hidden {
    const char* name;
    const char* windowManagerConfig;
    // The window's property that tells it is so, and what it holds then.
    const char* property;
    const char* holds;
};

class HiddenStart : public ::testing::TestWithParam<Hidden> {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QString::fromLatin1(GetParam().windowManagerConfig),
                             prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(XSession::installed(QStringLiteral("xdotool")))
            << "xdotool is not installed (tools/install-deps.sh installs it)";
    }

    QString prefix_;
    std::unique_ptr<XSession> session_;
};

TEST_P(HiddenStart, OutlivesTheStartUpLimitAndShowsItselfWhenBroughtBack) {
    const QString log = prefix_ + QStringLiteral("plotform.log");
    ProcessGuard program(QStringLiteral(PLOTFORM_SHORT_LIMIT_PROGRAM), {},
                         programEnvironment(session_->clientEnvironment()), log);
    ASSERT_TRUE(program.started()) << program.errorText().toStdString();
    const auto started = std::chrono::steady_clock::now();

    const std::optional<QString> id = anyWindowOf(*session_, program.pid());
    ASSERT_TRUE(id) << "no window of the program; it said: "
                    << ProcessGuard::logTail(log).toStdString();
    ASSERT_TRUE(
        propertyComes(*session_, *id, QString::fromLatin1(GetParam().property), GetParam().holds))
        << "the window manager did not map the window as the test asked: "
        << propertyOf(*session_, *id, QString::fromLatin1(GetParam().property)).toStdString();
    std::this_thread::sleep_until(started + kPastTheLimit);

    EXPECT_FALSE(program.waitForExit(0))
        << "the program ended while its window was not shown; it said: "
        << ProcessGuard::logTail(log).toStdString();
    ASSERT_TRUE(program.running());
    EXPECT_FALSE(session_->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), *id})
                     .output.contains("IsViewable"))
        << "the window was shown all along: the test tried nothing";

    // Brought back, it draws itself.
    ASSERT_TRUE(
        session_->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), *id}).ok());
    const std::optional<XWindow> shown =
        XWindow::find(*session_, QString::fromLatin1(kTitle), program.pid(), kWaitMilliseconds);
    ASSERT_TRUE(shown) << "the window did not come back";
    const FormLayout layout(1);
    const QDeadlineTimer deadline(kWaitMilliseconds);
    QImage shot = shown->grab(prefix_ + QStringLiteral("shown.png"));
    while (!layout.painted(shot) && !deadline.hasExpired()) {
        QThread::msleep(kPollMilliseconds);
        shot = shown->grab(prefix_ + QStringLiteral("shown.png"));
    }
    EXPECT_TRUE(layout.painted(shot)) << "brought back, the window did not draw itself";
    EXPECT_TRUE(ourLines(log).isEmpty()) << ourLines(log).join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(shown->activate());
    ASSERT_TRUE(shown->pressKey(QStringLiteral("ctrl+q")));
    ASSERT_TRUE(program.waitForExit(kWaitMilliseconds));
    EXPECT_TRUE(program.exitedNormally());
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Mapped, HiddenStart,
    ::testing::Values(Hidden{"Iconified", PLOTFORM_E2E_OPENBOX_ICONIC, "WM_STATE", "Iconic"},
                      Hidden{"OnAnotherDesktop", PLOTFORM_E2E_OPENBOX_ELSEWHERE, "_NET_WM_DESKTOP",
                             "= 1"}),
    [](const ::testing::TestParamInfo<Hidden>& row) {
        return std::string(row.param.name);
    });

class StartAndEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        log_ = prefix_ + QStringLiteral("plotform.log");
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "xclip"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
    }

    void launch(int scale) {
        QString failure;
        program_ =
            ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), scale, log_, failure);
        ASSERT_TRUE(program_) << failure.toStdString();
    }

    QString prefix_;
    QString log_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
};

// Any ink inside `area` of the shot.
bool inked(const QImage& shot, QRect area) {
    area = area.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((shot.pixel(x, y) | 0xff000000U) == PictureProbe::kInk) return true;
        }
    }
    return false;
}

// At three times its size the window is 1266 pixels high, more than the
// test's screen of 1200: it is shown smaller, whole, and its button works.
TEST_F(StartAndEnd, AWindowTooLargeForTheScreenIsShownWholeAndSaysSo) {
    constexpr int kScale = 3;
    constexpr QRect kScreen(0, 0, 1600, 1200);
    ASSERT_NO_FATAL_FAILURE(launch(kScale));
    const std::optional<XWindow::Geometry> at = program_->window().geometry();
    ASSERT_TRUE(at);
    const QRect client(at->position, at->size);
    EXPECT_TRUE(kScreen.contains(client))
        << "the window stands at " << client.x() << "," << client.y() << " " << client.width()
        << "x" << client.height();
    EXPECT_LT(client.height(), FormLayout::kClientArea.height() * kScale);
    // Said once the window is up.
    const QDeadlineTimer said(kWaitMilliseconds);
    while (ourLines(log_).isEmpty() && !said.hasExpired()) QThread::msleep(kPollMilliseconds);
    const QStringList ours = ourLines(log_);
    ASSERT_EQ(ours.size(), 1) << ours.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ours.constFirst().startsWith(
        QStringLiteral("plotform: the window would be 1170 by 1266 pixels, larger than the ")))
        << ours.constFirst().toStdString();

    // The layout as shown, in the window's own pixels.
    const double shown = static_cast<double>(client.height()) / FormLayout::kClientArea.height();
    const auto scaled = [shown](QRect dips) {
        return QRect(
            QPoint(static_cast<int>(dips.left() * shown), static_cast<int>(dips.top() * shown)),
            QSize(static_cast<int>(dips.width() * shown), static_cast<int>(dips.height() * shown)));
    };
    const QRect picture = scaled(FormLayout::kPicture1).adjusted(8, 8, -8, -8);
    ASSERT_TRUE(program_->window().click(scaled(FormLayout::kCom1).center()));
    const QImage pressed =
        program_->grabUntil(prefix_ + QStringLiteral("pressed.png"), [&picture](const QImage& s) {
            return inked(s, picture);
        });
    EXPECT_TRUE(inked(pressed, picture)) << "a click on the button drew nothing";
}

// Qt's X11 clipboard hands the copy to a clipboard manager as the program
// ends; a manager that takes longer than the teardown's own two seconds must
// still find the copy there.
TEST_F(StartAndEnd, TheCopyOutlivesTheWindowForASlowClipboardManager) {
    constexpr milliseconds kSlowerThanATeardown{3000};
    QString failure;
    const std::unique_ptr<SlowClipboardManager> manager = SlowClipboardManager::start(
        session_->display(), kSlowerThanATeardown, {"image/png", "UTF8_STRING"}, failure);
    ASSERT_TRUE(manager) << failure.toStdString();
    ASSERT_NO_FATAL_FAILURE(launch(1));
    const QImage start =
        program_->grabUntil(prefix_ + QStringLiteral("start.png"), [this](const QImage& s) {
            return program_->painted(s);
        });
    ASSERT_TRUE(program_->painted(start));
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage shot =
        program_->grabUntil(prefix_ + QStringLiteral("pressed.png"), [this](const QImage& s) {
            return program_->figureShown(s);
        });
    ASSERT_TRUE(program_->figureShown(shot));
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+c")));
    // The copy is there before the window goes.
    QDeadlineTimer copied(kWaitMilliseconds);
    while (session_
               ->run(QStringLiteral("xclip"),
                     {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("UTF8_STRING")})
               .output.toStdString() != kPressWords) {
        ASSERT_FALSE(copied.hasExpired()) << "the copy never reached the clipboard";
        QThread::msleep(kPollMilliseconds);
    }

    ASSERT_TRUE(program_->window().activate());
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("ctrl+q")));
    EXPECT_TRUE(manager->asked(milliseconds(kWaitMilliseconds)))
        << "the program never asked the clipboard manager to take the copy";
    const std::optional<SlowClipboardManager::Taken> taken =
        manager->taken(milliseconds(kWaitMilliseconds));
    ASSERT_TRUE(taken) << "the clipboard manager never answered";
    EXPECT_EQ(taken->at("UTF8_STRING").toStdString(), kPressWords)
        << "the words of the copy were gone when the manager came for them";
    const QImage image = QImage::fromData(taken->at("image/png"), "PNG");
    EXPECT_EQ(image.size(), ProgramWindow::kPicture1.size())
        << "the picture of the copy was gone when the manager came for it";

    ASSERT_TRUE(program_->process().waitForExit(kWaitMilliseconds));
    EXPECT_TRUE(program_->process().exitedNormally());
    EXPECT_EQ(program_->process().exitCode(), 0);
}

}  // namespace
