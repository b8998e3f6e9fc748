// SPDX-License-Identifier: MIT
// The program as assistive technology meets it: the real window under a
// private X server and window manager, on a private accessibility bus, read
// and pressed through AT-SPI as a screen reader does, judged by the tree it
// exposes and by screenshots.
#include <memory>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include "AccessibilityBus.h"
#include "AtspiDriver.h"
#include "FigureCheck.h"
#include "PictureProbe.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "XSession.h"
#include "support/PressWords.h"

namespace {

constexpr int kDpi = 96;
// Long enough for a sanitised build to check for leaks at exit.
constexpr int kPromptExitMilliseconds = 10000;
constexpr auto kButton = "Построить";

std::string text(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Role and name of every object, one a line, indented by depth.
std::string outline(const QJsonObject& node, int depth = 0) {
    std::string lines = std::string(static_cast<std::size_t>(depth), ' ') + text(node["role"]) +
                        " \"" + text(node["name"]) + "\"\n";
    for (const QJsonValue& child : node["children"].toArray()) {
        lines += outline(child.toObject(), depth + 1);
    }
    return lines;
}

// The first object of that role and name, depth first.
std::optional<QJsonObject> find(const QJsonObject& node, const char* role, const char* name) {
    if (text(node["role"]) == role && text(node["name"]) == name) return node;
    for (const QJsonValue& child : node["children"].toArray()) {
        if (auto found = find(child.toObject(), role, name)) return found;
    }
    return std::nullopt;
}

bool has(const QJsonObject& node, const char* list, const char* item) {
    return node[QLatin1String(list)].toArray().contains(QString::fromUtf8(item));
}

// The objects a press said had changed their description, one a line.
std::string changes(const AtspiDriver::Answer& press) {
    std::string lines;
    for (const QJsonValue& change : press.json["descriptionChanges"].toArray()) {
        lines += text(change["role"]) + " \"" + text(change["name"]) + "\"\n";
    }
    return lines;
}

class AccessibleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QDir().mkpath(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        prefix_ = QStringLiteral(PLOTFORM_E2E_ARTIFACTS "/Accessible-") +
                  QString::fromLatin1(info->name()) + QStringLiteral("-");

        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        AccessibilityBus::Start bus = AccessibilityBus::start(
            session_->clientEnvironment(), QStringLiteral(PLOTFORM_E2E_DBUS_CONFIG), prefix_);
        if (!bus.bus) {
            GTEST_SKIP() << "no accessibility bus can run here: " << bus.unavailable.toStdString();
        }
        bus_ = std::move(bus.bus);
        for (const char* tool : {"xdotool", "import"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
        driver_.emplace(QStringLiteral(PLOTFORM_ATSPI_DRIVER),
                        bus_->clientEnvironment(session_->clientEnvironment()));

        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                        prefix_ + QStringLiteral("plotform.log"), failure, {},
                                        bus_->programEnvironment(session_->clientEnvironment()));
        ASSERT_TRUE(program_) << failure.toStdString();
        const QImage shot = grabUntil(QStringLiteral("start"), [this](const QImage& s) {
            return program_->painted(s);
        });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    QImage grabUntil(const QString& name, const std::function<bool(const QImage&)>& ready) const {
        return program_->grabUntil(prefix_ + name + QStringLiteral(".png"), ready);
    }

    // The program's accessible tree, kept beside the screenshots as `name`.json.
    QJsonObject tree(const QString& name) const {
        const AtspiDriver::Answer answer = driver_->tree(program_->process().pid());
        EXPECT_TRUE(answer.ok) << answer.errors.toStdString();
        QFile file(prefix_ + name + QStringLiteral(".json"));
        if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(answer.json).toJson());
        return answer.json;
    }

    // Exposed on the bus, the program still closes at once and cleanly, as the
    // window manager asks it to (a sanitised build checks for leaks at that exit).
    void closeCleanly() {
        ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(*program_, kPromptExitMilliseconds));
    }

    AtspiDriver::Answer press() const {
        return driver_->press(program_->process().pid(), QString::fromUtf8(kButton));
    }

    std::unique_ptr<XSession> session_;
    // Declared after the session and before the program, so the program
    // ends first, then the bus, then the display.
    std::unique_ptr<AccessibilityBus> bus_;
    std::unique_ptr<ProgramWindow> program_;
    std::optional<AtspiDriver> driver_;
    QString prefix_;
};

TEST_F(AccessibleWindow, ShowsAFrameWithThePictureAndTheButton) {
    const QJsonObject application = tree(QStringLiteral("tree"));
    // Named for a person, not by the component ID the desktop matches windows with.
    EXPECT_EQ(outline(application),
              "application \"plotform\"\n"
              " frame \"Form1\"\n"
              "  image \"Picture1\"\n"
              "  push button \"Построить\"\n");

    const std::optional<QJsonObject> frame = find(application, "frame", "Form1");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(has(*frame, "states", "active"));

    // The focus starts on the picture, first in the tab order.
    const std::optional<QJsonObject> picture = find(application, "image", "Picture1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(text((*picture)["description"]), kBlankWords);
    EXPECT_TRUE(has(*picture, "states", "focusable"));
    EXPECT_TRUE(has(*picture, "states", "focused"));

    const std::optional<QJsonObject> button = find(application, "push button", kButton);
    ASSERT_TRUE(button);
    EXPECT_TRUE(has(*button, "actions", "Press"));
    EXPECT_TRUE(has(*button, "states", "focusable"));
    closeCleanly();
}

// Pressed through the bus, with the focus left on the picture as a screen
// reader sitting on it leaves it: the figure is drawn, the picture says its
// description changed and gives the figure in words. A second press draws
// the same figure over it: the words stay, and nothing is said to change.
TEST_F(AccessibleWindow, PressThroughTheBusDrawsTheFigureAndTellsItInWordsOnce) {
    const AtspiDriver::Answer first = press();
    ASSERT_TRUE(first.ok) << first.errors.toStdString();
    EXPECT_EQ(changes(first), "image \"Picture1\"\n");
    const QImage drawn = grabUntil(QStringLiteral("press"), [this](const QImage& s) {
        return program_->figureShown(s);
    });
    ASSERT_TRUE(program_->figureShown(drawn)) << "no figure after the Press action";
    EXPECT_TRUE(program_->focusMark(drawn)) << "the press took the focus off the picture";

    const QJsonObject afterOne = tree(QStringLiteral("tree-after-press"));
    const std::optional<QJsonObject> picture = find(afterOne, "image", "Picture1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(text((*picture)["description"]), kPressSummary);

    const AtspiDriver::Answer second = press();
    ASSERT_TRUE(second.ok) << second.errors.toStdString();
    EXPECT_EQ(changes(second), "") << "a press that changed nothing was told as a change";
    EXPECT_EQ(tree(QStringLiteral("tree-after-second-press")), afterOne);
    const QImage again = program_->window().grab(prefix_ + QStringLiteral("press-again.png"));
    EXPECT_EQ(program_->picture(again), program_->picture(drawn));

    // Off the picture, the whole figure shows; inside the mark it was the same.
    ASSERT_TRUE(program_->window().pressKey(QStringLiteral("Tab")));
    const QImage unfocused = grabUntil(QStringLiteral("unfocused"), [this](const QImage& s) {
        return !program_->focusMark(s);
    });
    ASSERT_FALSE(program_->focusMark(unfocused)) << "the focus mark stayed after Tab";
    const PictureProbe probe(unfocused, 1);
    for (const FigureCheck::Element& element : FigureCheck::figure()) {
        const FigureCheck::Findings findings = element.check(probe);
        EXPECT_TRUE(findings.empty()) << element.name << ": " << findings.size() << " findings";
    }
    EXPECT_EQ(program_->insideFocusMark(drawn), program_->insideFocusMark(unfocused));
    closeCleanly();
}

}  // namespace
