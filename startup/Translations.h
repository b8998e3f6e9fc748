// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The program's words and Qt's own (its dialogs' buttons and labels) in the
// user's language, where the program has its words in it; English, the
// language of its source, everywhere else. Qt's words follow the program's
// language, so that one window never speaks two.
class Translations {
  public:
    // Chosen by `locale`'s languages: the system's take LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG.
    explicit Translations(const QLocale& locale = QLocale::system());
    ~Translations() = default;
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Hands them to the application, for every tr(): once it exists, and
    // before the window is made. They stay until this ends (a translator
    // leaves the application as it goes).
    void install();
    // `source` in `context` without an application: the command line's words,
    // answered before Qt starts. "%n" is written as `n`.
    [[nodiscard]] QString translate(const char* context, const char* source, int n = -1) const;
    // The language the program speaks ("ru"), or empty for English.
    [[nodiscard]] QString language() const { return program_.language(); }

  private:
    QTranslator program_;
    QTranslator qt_;
    bool installed_ = false;
};
