// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProcessGuard.h"

// A real screen reader for one test, as a blind user runs it: Orca on the
// test's display and accessibility bus, speaking through speech-dispatcher,
// whose only output module writes each utterance to a file, a line each,
// instead of to a sound card. Both run from settings of their own in a
// temporary directory, so no user's settings leak in. Owns both and ends
// them, Orca first, when it goes.
class ScreenReader {
  public:
    struct Start {
        std::unique_ptr<ScreenReader> reader;
        // Empty when Orca speaks; else why it could not start, for a skip.
        QString unavailable;
    };

    // Orca runs through `launcher` (orca_for_test.py); `environment` reaches
    // the display and the bus (AccessibilityBus::clientEnvironment), and its
    // locale Orca's. What is spoken in `language` ("en" or "ru") goes to
    // `logPrefix` + "spoken.txt"; logs beside it.
    [[nodiscard]] static Start start(const QString& launcher,
                                     const QProcessEnvironment& environment,
                                     const QString& logPrefix,
                                     const QString& language = QStringLiteral("en"));

    // How much has been said so far; a mark to hear from.
    [[nodiscard]] int said() const;
    // Everything said since `mark`, one utterance a line, spaces collapsed.
    [[nodiscard]] QStringList heardSince(int mark) const;
    // Waits until an utterance since `mark` contains `words`; the utterances
    // since `mark` either way.
    [[nodiscard]] QStringList waitToHear(int mark, const QString& words) const;
    // Waits until nothing more has been said for a moment: what follows an
    // event is heard in full.
    void waitForSilence() const;

  private:
    ScreenReader(std::unique_ptr<QTemporaryDir> home, QString spoken, ProcessGuard speech)
        : home_(std::move(home)), spoken_(std::move(spoken)), speech_(std::move(speech)) {}

    std::unique_ptr<QTemporaryDir> home_;
    QString spoken_;
    ProcessGuard speech_;
    // Declared after speech, so it ends first.
    std::optional<ProcessGuard> orca_;
};
