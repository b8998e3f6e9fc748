// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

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

// The program's QApplication; otherwise Qt's defaults (the program ends when
// its last window closes).
class PlotApplication : private DisplayGuard, public QApplication {
  public:
    PlotApplication(int& argc, char** argv);
};
