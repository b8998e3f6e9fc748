// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Guards the start of the program, from before QApplication, which opens the
// display, until the window is shown. Where Qt gives up (a fatal message) or
// the platform has no screen, one line of ours names what was tried
// ("plotform: cannot open a display: no X server at :87"), and the program
// ends with EXIT_FAILURE rather than an abort. Qt's lines that ours tells
// again (a display it could not reach, a plugin it could not load, its advice
// to reinstall) are held back until the display is open, and passed on then;
// Qt's other messages reach standard error as they come. Qt's handler is
// back once the guard is released or gone.
class DisplayGuard {
  public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The display is open: what fails from here on is the window. False, and
    // our line written, when the platform offers no screen to show it on.
    [[nodiscard]] bool screenOrReport();
    // Hands Qt's messages back to the handler that was there before.
    void release();

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Remembers a display or platform that Qt says it could not use.
    void note(const QString& message);
    // Writes our line for a fatal message and ends the program.
    [[noreturn]] void giveUp() const;
    // Hands the held messages to the handler that was there before.
    void passOnHeld();

    // A message of Qt's held back, with its context copied.
    struct HeldMessage {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString message;
    };

    QtMessageHandler previous_ = nullptr;
    bool released_ = false;
    bool displayOpen_ = false;
    // Qt said an allocation or a thread failed.
    bool memoryShort_ = false;
    // What Qt tried and could not use, in order: "no X server at :87".
    QStringList tried_;
    std::vector<HeldMessage> held_;
};
