// SPDX-License-Identifier: MIT
// The program as the .deb installs it: unpacked into a scratch root and
// started from there under a private X server and window manager, it belongs
// to its installed desktop entry, shows the installed icon, draws the figure
// on a press and ends with success when its window is closed.
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "FigureCheck.h"
#include "PictureProbe.h"
#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "WindowIcon.h"
#include "XSession.h"

namespace {

constexpr int kDpi = 96;
// The program must be gone this soon after the window manager asks it to close.
constexpr int kPromptExitMilliseconds = 5000;
constexpr auto kComponentId = PLOTFORM_COMPONENT_ID;

QString installed(const QString& path) {
    return QStringLiteral(PLOTFORM_PACKAGE_ROOT "/usr/") + path;
}

// One key of the installed desktop entry; empty when it has none.
QString entryValue(const QString& key) {
    QFile entry(installed(QStringLiteral("share/applications/%1.desktop").arg(kComponentId)));
    if (!entry.open(QIODevice::ReadOnly)) return {};
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^%1=(.+)$").arg(key),
                                                             QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(entry.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

class UnpackedPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(QStringLiteral(PLOTFORM_PACKAGE_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG),
                             artefact(QStringLiteral("")));
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "xprop"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
    }

    static QString artefact(const QString& name) {
        return QStringLiteral(PLOTFORM_PACKAGE_ARTIFACTS "/unpacked-") + name;
    }

    // Starts the installed program and waits until its window has painted itself.
    void launch() {
        const QString program = installed(QStringLiteral("bin/plotform"));
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << "no program " << program.toStdString();
        QString failure;
        program_ = ProgramWindow::start(*session_, program, 1,
                                        artefact(QStringLiteral("plotform.log")), failure);
        ASSERT_TRUE(program_) << failure.toStdString();
        const QImage shot =
            program_->grabUntil(artefact(QStringLiteral("start.png")), [this](const QImage& s) {
                return program_->painted(s);
            });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    std::unique_ptr<XSession> session_;
    // Declared after the session, so the program ends before its display.
    std::unique_ptr<ProgramWindow> program_;
};

TEST_F(UnpackedPackage, BelongsToItsEntryShowsItsIconDrawsAndEndsWithSuccess) {
    ASSERT_NO_FATAL_FAILURE(launch());

    const QString windowClass = entryValue(QStringLiteral("StartupWMClass"));
    ASSERT_FALSE(windowClass.isEmpty()) << "the installed desktop entry names no window class";
    EXPECT_TRUE(program_->window()
                    .property(QStringLiteral("WM_CLASS"))
                    .contains(("\"" + windowClass + "\"").toUtf8()))
        << "the window's class is not " << windowClass.toStdString();

    const QString iconName = entryValue(QStringLiteral("Icon"));
    ASSERT_FALSE(iconName.isEmpty()) << "the installed desktop entry names no icon";
    const WindowIcon icon(program_->window());
    const QDir theme(installed(QStringLiteral("share/icons/hicolor")));
    const QStringList sizes = theme.entryList({QStringLiteral("*x*")}, QDir::Dirs);
    ASSERT_FALSE(sizes.isEmpty()) << "no icon sizes installed in " << theme.path().toStdString();
    for (const QString& size : sizes) {
        const QString file =
            theme.filePath(size + QStringLiteral("/apps/") + iconName + QStringLiteral(".png"));
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << "no icon " << file.toStdString();
        if (image.width() > WindowIcon::kLargestWindowIcon) continue;
        EXPECT_TRUE(icon.shows(image)) << "the window does not show " << file.toStdString();
    }

    ASSERT_TRUE(program_->window().click(program_->centreOf(ProgramWindow::kCom1)));
    const QImage pressed =
        program_->grabUntil(artefact(QStringLiteral("press.png")), [this](const QImage& s) {
            return program_->figureShown(s);
        });
    ASSERT_TRUE(program_->figureShown(pressed)) << "no figure after a click on Com1";
    const PictureProbe probe(pressed, 1);
    for (const FigureCheck::Element& element : FigureCheck::figure()) {
        const FigureCheck::Findings findings = element.check(probe);
        std::string text;
        for (const std::string& finding : findings) text += "\n  " + finding;
        EXPECT_TRUE(findings.empty()) << element.name << ":" << text;
    }

    ASSERT_NO_FATAL_FAILURE(closeThroughTheWindowManager(*program_, kPromptExitMilliseconds));
}

}  // namespace
