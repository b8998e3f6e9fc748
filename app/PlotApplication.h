// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include "app/DisplayGuard.h"

// The program's QApplication; otherwise Qt's defaults (the program ends when
// its last window closes).
class PlotApplication : private DisplayGuard, public QApplication {
  public:
    PlotApplication(int& argc, char** argv);
};
