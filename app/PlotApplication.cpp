// SPDX-License-Identifier: MIT
#include "app/PlotApplication.h"

// Keeps the guard, a base constructed first, in place while QApplication starts, then releases it.
PlotApplication::PlotApplication(int& argc, char** argv) : QApplication(argc, argv) {
    release();
}
