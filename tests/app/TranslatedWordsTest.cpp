// SPDX-License-Identifier: MIT
// The program's words in Russian with the translator the program installs,
// and in English where the locale has no words of the program's: the
// picture's lines and summary, the press notice, the menu, Com1's
// description and Qt's own words in its dialogs.
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QStringList>

#include "app/PlotForm.h"
#include "app/PressNotice.h"
#include "picture/PictureBox.h"
#include "startup/Translations.h"
#include "support/PressWords.h"

namespace {

// One press, part by part, in Russian: the description's numbers with a
// decimal comma, every text the figure printed exactly as printed.
constexpr const char* kRussianPressWords =
    "Координаты x от -3 до 3, y от -3 до 3.\n"
    "Ось x от -3 до 3.\n"
    "Ось y от -3 до 3.\n"
    "На оси x 7 делений с подписями -3, -2, -1, 0, 1, 2, 3.\n"
    "На оси y 7 делений с подписями -3, -2, -1, 0, 1, 2, 3.\n"
    "Кубическая парабола y = минус x в кубе, 6001 точка, x от -3 до 3.\n"
    "Единичная окружность x в квадрате + y в квадрате = 1, 4000 точек, x от -1 до 0,999.\n"
    "Пересекаются кубическая парабола и окружность, отмечено точкой и кружком в точке "
    "x -0,826, y 0,564, напечатано x = -0.8259999999999998, y = 0.564.\n"
    "Пересекаются кубическая парабола и окружность, отмечено точкой и кружком в точке "
    "x 0,826, y -0,564, напечатано x = 0.8260000000000015, y = -0.564.\n"
    "Кривые кубическая парабола и окружность соединены штриховкой из 18 вертикальных штрихов, "
    "x от -0,8 до 0,8.";
constexpr const char* kRussianSummary =
    "На рисунке ось x, ось y, деления и подписи на оси x, деления и подписи на оси y, "
    "кубическая парабола, окружность, 2 пересечения и штриховка, каждая часть отдельной строкой "
    "в тексте рисунка.";
// The crossings in words, as a Russian voice says them right; no colon or
// semicolon, which the voice would read out.
constexpr const char* kRussianCrossings =
    "икс минус ноль целых восемьсот двадцать шесть тысячных, игрек ноль целых пятьсот "
    "шестьдесят четыре тысячных и икс ноль целых восемьсот двадцать шесть тысячных, игрек минус "
    "ноль целых пятьсот шестьдесят четыре тысячных";

class TranslatedWords : public testing::Test {
  protected:
    // The translators chosen for `locale`, installed as the program installs them.
    void speak(const char* locale) {
        translations_ = std::make_unique<Translations>(QLocale(QString::fromLatin1(locale)));
        translations_->install();
        form_ = std::make_unique<PlotForm>();
    }
    [[nodiscard]] PictureBox& picture() const {
        return *form_->findChild<PictureBox*>(QStringLiteral("Picture1"));
    }
    [[nodiscard]] QPushButton& com1() const {
        return *form_->findChild<QPushButton*>(QStringLiteral("Com1"));
    }
    [[nodiscard]] QString summary() const {
        return QAccessible::queryAccessibleInterface(&picture())->text(QAccessible::Description);
    }
    [[nodiscard]] QStringList menuTexts() const {
        QStringList texts;
        for (QAction* action : picture().menu().menu().actions()) texts << action->text();
        return texts;
    }
    // Qt's own words, as its dialogs and message boxes ask for them.
    [[nodiscard]] static QString qtWord(const char* word) {
        return QCoreApplication::translate("QPlatformTheme", word);
    }
    [[nodiscard]] QStringList heardPresses(int presses) {
        auto* notice = form_->findChild<PressNotice*>();
        QStringList heard;
        notice->listenInstead([&heard, notice](QAccessibleEvent* /*event*/) {
            heard << notice->words();
        });
        for (int i = 0; i < presses; ++i) form_->Com1_Click();
        return heard;
    }

    std::unique_ptr<Translations> translations_;
    std::unique_ptr<PlotForm> form_;
};

TEST_F(TranslatedWords, RussianPictureLinesKeepThePrintedTextsAsPrinted) {
    speak("ru_RU");
    EXPECT_EQ(translations_->language(), QStringLiteral("ru_RU"));
    form_->Com1_Click();
    EXPECT_EQ(QString::fromStdString(picture().description()),
              QString::fromUtf8(kRussianPressWords));
    EXPECT_EQ(summary(), QString::fromUtf8(kRussianSummary));
}

TEST_F(TranslatedWords, RussianBlankPicture) {
    speak("ru_RU");
    EXPECT_EQ(summary(), QStringLiteral("Рисунок пуст."));
}

// The second press's notice says the crossings too: it may cut the first short.
TEST_F(TranslatedWords, RussianNoticeSaysTheCrossingsInWordsAtEveryPress) {
    speak("ru_RU");
    const QString crossings = QString::fromUtf8(kRussianCrossings);
    EXPECT_EQ(heardPresses(2),
              QStringList({QStringLiteral("Рисунок построен. Кривые пересекаются в точках ") +
                               crossings + QLatin1Char('.'),
                           QStringLiteral("Тот же рисунок. Кривые пересекаются в тех же точках ") +
                               crossings + QLatin1Char('.')}));
}

TEST_F(TranslatedWords, RussianMenuDescriptionAndQtsOwnWords) {
    speak("ru_RU");
    EXPECT_EQ(menuTexts(),
              (QStringList{QStringLiteral("Копировать"), QStringLiteral("Сохранить как…"),
                           QStringLiteral("Печать…")}));
    EXPECT_TRUE(com1().accessibleDescription().startsWith(QStringLiteral("Строит график")))
        << com1().accessibleDescription().toStdString();
    EXPECT_EQ(com1().text(), QStringLiteral("Построить"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(qtWord("Cancel"), QStringLiteral("Отмена"));
    EXPECT_EQ(qtWord("Save"), QStringLiteral("Сохранить"));
}

// A locale the program has no words for gets English, Qt's words too, even
// where Qt has its own in that language: the window speaks one language.
TEST_F(TranslatedWords, OtherLocalesGetEnglish) {
    for (const char* locale : {"C", "en_GB", "de_DE"}) {
        speak(locale);
        EXPECT_TRUE(translations_->language().isEmpty()) << locale;
        form_->Com1_Click();
        EXPECT_EQ(picture().description(), kPressWords) << locale;
        EXPECT_EQ(summary(), QString::fromUtf8(kPressSummary)) << locale;
        EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Copy"), QStringLiteral("Save As…"),
                                            QStringLiteral("Print…")}))
            << locale;
        EXPECT_EQ(qtWord("Cancel"), QStringLiteral("Cancel")) << locale;
    }
}

TEST_F(TranslatedWords, EnglishNoticeSaysTheCrossingsAtEveryPress) {
    speak("C");
    EXPECT_EQ(heardPresses(2), QStringList({QString::fromUtf8(kFirstPressNotice),
                                            QString::fromUtf8(kRepeatedPressNotice)}));
}

// Before Qt starts, as the command line is answered.
TEST(Translations, TranslateWithoutInstalling) {
    const Translations russian(QLocale(QStringLiteral("ru_RU")));
    EXPECT_EQ(russian.translate("PictureMenu", "Copy"), QStringLiteral("Копировать"));
    EXPECT_EQ(russian.translate("PictureMenu", "not a text of the program's"),
              QStringLiteral("not a text of the program's"));
    EXPECT_EQ(QCoreApplication::translate("PictureMenu", "Copy"), QStringLiteral("Copy"))
        << "translating it installs nothing";
    const Translations english(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(english.translate("PictureMenu", "Copy"), QStringLiteral("Copy"));
}

}  // namespace
