// SPDX-License-Identifier: MIT
// The real window in the user's language: the picture's menu, the Save As
// dialog (Qt's own, with Qt's words) and the message box of a failed save,
// under a Russian locale and under C.UTF-8, a screenshot of each left in
// artifacts/ for the eye. Titles are judged here; the dialog's buttons and
// labels come with its title from the same translators.
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include "ProgramWindow.h"
#include "SessionForTest.h"
#include "TestArtefacts.h"
#include "XSession.h"
#include "XWindow.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWaitMilliseconds = 30000;
// A moment for a menu to be drawn once it is mapped: the screenshot is for the eye.
constexpr int kSettleMilliseconds = 500;

struct Language {
    const char* name;
    const char* lang;      // LANG
    const char* language;  // LANGUAGE, or empty
    const char* saveTitle;
};

class TranslatedWindow : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        prefix_ = testArtefactPrefix(QStringLiteral(PLOTFORM_E2E_ARTIFACTS));
        startXSessionForTest(session_, kDpi, QStringLiteral(PLOTFORM_E2E_OPENBOX_CONFIG), prefix_);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import", "xprop"}) {
            ASSERT_TRUE(XSession::installed(QString::fromLatin1(tool)))
                << tool << " is not installed (tools/install-deps.sh installs it)";
        }
        QProcessEnvironment environment = session_->clientEnvironment();
        environment.insert(QStringLiteral("LOCPATH"), QStringLiteral(PLOTFORM_TEST_LOCALES));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.remove(QStringLiteral("LANGUAGE"));
        if (*GetParam().language != '\0')
            environment.insert(QStringLiteral("LANGUAGE"),
                               QString::fromLatin1(GetParam().language));
        QString failure;
        program_ = ProgramWindow::start(*session_, QStringLiteral(PLOTFORM_PROGRAM), 1,
                                        artefact("plotform.log"), failure, {}, environment);
        ASSERT_TRUE(program_) << failure.toStdString();
        const QImage shot = program_->grabUntil(artefact("start.png"), [this](const QImage& s) {
            return program_->painted(s);
        });
        ASSERT_TRUE(program_->painted(shot)) << "the window never painted itself";
    }

    [[nodiscard]] QString artefact(const char* name) const {
        return prefix_ + QString::fromLatin1(GetParam().name) + QLatin1Char('-') +
               QString::fromLatin1(name);
    }
    void screenshot(const char* name) const {
        QThread::msleep(kSettleMilliseconds);
        EXPECT_FALSE(session_->grabScreen(artefact(name)).isNull()) << name;
    }
    [[nodiscard]] bool type(const XWindow& window, const QString& text) const {
        return session_
            ->run(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--window"), window.id(), text})
            .ok();
    }

    std::unique_ptr<XSession> session_;
    std::unique_ptr<ProgramWindow> program_;
    QString prefix_;
};

TEST_P(TranslatedWindow, MenuSaveDialogAndMessageBox) {
    const XWindow& form = program_->window();
    ASSERT_TRUE(form.pressKey(QStringLiteral("shift+F10")));
    screenshot("menu.png");
    ASSERT_TRUE(form.pressKey(QStringLiteral("Escape")));

    ASSERT_TRUE(form.pressKey(QStringLiteral("ctrl+s")));
    const QString title = QString::fromUtf8(GetParam().saveTitle);
    const std::optional<XWindow> dialog =
        XWindow::find(*session_, title, program_->process().pid(), kWaitMilliseconds);
    ASSERT_TRUE(dialog) << "no dialog titled " << GetParam().saveTitle;
    screenshot("save-dialog.png");

    // A folder that is not there: the save fails and says why in a box.
    ASSERT_TRUE(dialog->pressKey(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(type(*dialog, QStringLiteral("/nonexistent/figure.png")));
    ASSERT_TRUE(dialog->pressKey(QStringLiteral("Return")));
    const std::optional<XWindow> box = program_->messageBox(kWaitMilliseconds);
    ASSERT_TRUE(box) << "no message box after the failed save";
    screenshot("message-box.png");
    ASSERT_TRUE(box->pressKey(QStringLiteral("Return")));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindow,
                         ::testing::Values(Language{"ru", "ru_RU.UTF-8", "ru", "Сохранить как"},
                                           Language{"en", "C.UTF-8", "", "Save As"}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
