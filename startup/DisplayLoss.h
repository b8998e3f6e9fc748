// SPDX-License-Identifier: MIT
#pragma once

// Ends with one line of ours where the connection to the display breaks. Qt
// then ends the program itself with exit(1), after lines of its own and
// Xlib's ("XIO: fatal IO error 12 (Cannot allocate memory)"): its X11 client
// through Xlib's handler of a broken connection, and its Wayland client
// alike. Made in main before QApplication, it is armed for main's lifetime:
// an exit() before main returns writes the line, prepared when made, naming
// the display and whether memory ran out, and ends at once with status 1,
// before the teardown of a platform that has lost its display.
class DisplayLoss {
  public:
    // `argv` is read for -platform and -display, as Qt reads them.
    DisplayLoss(int argc, char** argv);
    // main returning is no loss.
    ~DisplayLoss();
    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;
    DisplayLoss(DisplayLoss&&) = delete;
    DisplayLoss& operator=(DisplayLoss&&) = delete;
};
