// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Guards the construction of the application: where no display can be
// opened, Qt's plugin messages are swallowed and the program prints one line
// ("plotform: cannot open a display: ...") and exits with EXIT_FAILURE
// instead of aborting. A base of PlotApplication, so it is in place first.
class DisplayGuard {
  protected:
    DisplayGuard();
    // Hands Qt's messages back to the handler that was there before.
    void release();

  private:
    QtMessageHandler previous_ = nullptr;
};
