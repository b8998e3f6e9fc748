// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Guards the construction of the application: made just before QApplication,
// it turns a display that cannot be opened into one line ("plotform: cannot
// open a display: ...") and EXIT_FAILURE instead of Qt's abort, and swallows
// the plugin chatter before it. Qt's own handler is back once it is released
// or gone.
class DisplayGuard {
  public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // Hands Qt's messages back to the handler that was there before.
    void release();

  private:
    QtMessageHandler previous_ = nullptr;
    bool released_ = false;
};
