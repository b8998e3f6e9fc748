// SPDX-License-Identifier: MIT
// The desktop's dark style followed, as GNOME and KDE sessions give it:
// under a real X server and window manager, on a private session bus where a
// stand-in speaks the settings portal's interface. The window starts dark
// where the portal's color-scheme prefers dark (through ReadOne, or Read
// where a portal has no ReadOne), light where it prefers light or no portal
// runs, and turns as the setting changes while it runs.
#include <memory>
#include <optional>

#include <QImage>
#include <QRgb>

#include <gtest/gtest.h>

#include "AccessibilityBus.h"
#include "ProcessGuard.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "TestArtefacts.h"
#include "ToolRun.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWaitMilliseconds = 30000;
// A dip of blank paper in Picture1, and one of the window's own background.
constexpr QPoint kPaperDip{20, 20};
constexpr QPoint kWindowDip{3, 3};

bool dark(QRgb pixel) {
    constexpr int kMiddleGrey = 128;
    return qGray(pixel) < kMiddleGrey;
}

struct StartCase {
    const char* name;
    // The stand-in's color-scheme, or none for no portal at all.
    int scheme;
    bool readOnly;
    bool startsDark;
};

void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr int kNoPortal = -1;

class DesktopStyle : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        AccessibilityBus::Start bus = AccessibilityBus::start(
            session_->clientEnvironment(), QStringLiteral(PLOTFORM_E2E_DBUS_CONFIG), prefix_);
        if (!bus.bus) {
            GTEST_SKIP() << "no session bus can run here: " << bus.unavailable.toStdString();
        }
        bus_ = std::move(bus.bus);
        environment_ = bus_->clientEnvironment(session_->clientEnvironment());
    }

    void startPortal(int scheme, bool readOnly) {
        QStringList arguments{QString::number(scheme)};
        if (readOnly) arguments << QStringLiteral("--read-only");
        portal_.emplace(QStringLiteral(PLOTFORM_PORTAL_STAND_IN), arguments, environment_,
                        prefix_ + QStringLiteral("portal.log"));
        ASSERT_TRUE(portal_->started()) << portal_->errorText().toStdString();
        ASSERT_EQ(portal_->readOutputLine(kWaitMilliseconds).trimmed().toStdString(), "ready")
            << ProcessGuard::logTail(prefix_ + QStringLiteral("portal.log")).toStdString();
    }

    void launch() {
        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                        prefix_ + QStringLiteral("plotform.log"), failure, {},
                                        environment_);
        ASSERT_TRUE(program_) << failure.toStdString();
    }

    // The window once it shows the paper and background as dark, or as light.
    [[nodiscard]] QImage shownAs(bool darkStyle, const QString& name) const {
        return program_->grabUntil(prefix_ + name + QStringLiteral(".png"),
                                   [this, darkStyle](const QImage& s) {
                                       return whole(s) && looksDark(s) == darkStyle;
                                   });
    }
    [[nodiscard]] std::optional<bool> looksDarkOrNot(const QImage& shot) const {
        if (!whole(shot)) return std::nullopt;
        return looksDark(shot);
    }
    // A shot of the whole client area, light or dark.
    [[nodiscard]] bool whole(const QImage& shot) const {
        return !shot.isNull() && shot.size() == program_->device(ProgramWindow::kClientArea).size();
    }
    [[nodiscard]] bool looksDark(const QImage& shot) const {
        const QImage picture = program_->picture(shot);
        const QPoint window = program_->device(QRect(kWindowDip, QSize(1, 1))).topLeft();
        return dark(picture.pixel(kPaperDip)) && dark(shot.pixel(window));
    }

    [[nodiscard]] bool setScheme(int scheme) const {
        return runTool(environment_, QStringLiteral("dbus-send"),
                       {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                        QStringLiteral("--dest=org.freedesktop.portal.Desktop"),
                        QStringLiteral("/org/freedesktop/portal/desktop"),
                        QStringLiteral("org.plotform.PortalStandIn.Set"),
                        QStringLiteral("uint32:%1").arg(scheme)})
            .ok();
    }

    std::unique_ptr<XSession> session_;
    std::unique_ptr<AccessibilityBus> bus_;
    QProcessEnvironment environment_;
    std::optional<ProcessGuard> portal_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
};

class AtStart : public DesktopStyle, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AtStart, TheWindowTakesTheStyleThePortalSays) {
    const StartCase& row = GetParam();
    if (row.scheme != kNoPortal) {
        ASSERT_NO_FATAL_FAILURE(startPortal(row.scheme, row.readOnly));
    }
    ASSERT_NO_FATAL_FAILURE(launch());
    const QImage shot = shownAs(row.startsDark, QStringLiteral("start"));
    EXPECT_EQ(looksDarkOrNot(shot), std::optional<bool>(row.startsDark));
}

INSTANTIATE_TEST_SUITE_P(Portals, AtStart,
                         testing::Values(StartCase{"PrefersDark", 1, false, true},
                                         StartCase{"PrefersDarkThroughRead", 1, true, true},
                                         StartCase{"PrefersLight", 2, false, false},
                                         StartCase{"NoPreference", 0, false, false},
                                         StartCase{"NoPortal", kNoPortal, false, false}),
                         [](const testing::TestParamInfo<StartCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(DesktopStyle, TheWindowTurnsAsTheDesktopsStyleChanges) {
    ASSERT_NO_FATAL_FAILURE(startPortal(1, false));
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    EXPECT_EQ(looksDarkOrNot(shownAs(true, QStringLiteral("dark"))), std::optional<bool>(true));
    ASSERT_TRUE(setScheme(0));
    EXPECT_EQ(looksDarkOrNot(shownAs(false, QStringLiteral("light"))), std::optional<bool>(false));
    ASSERT_TRUE(setScheme(1));
    const QImage again = shownAs(true, QStringLiteral("dark-again"));
    EXPECT_EQ(looksDarkOrNot(again), std::optional<bool>(true));
    static_cast<void>(
        program_->window().grabWithFrame(prefix_ + QStringLiteral("dark-window.png")));
}

}  // namespace
