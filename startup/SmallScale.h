// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QSize>

class QScreen;

// The scale the form is drawn at, where Qt alone would not show it whole.
// Qt draws widgets at a scale factor below 1 wrongly: at their full size,
// clipped to a window of the smaller size, with a black strip. A factor below
// 1 asked for through QT_SCALE_FACTOR or an entry of QT_SCREEN_SCALE_FACTORS
// is therefore taken from Qt before it starts and given to the form instead,
// which shrinks its layout and text by it and draws at 1. Once Qt is up, the
// form is also shrunk, as such a factor shrinks it, where the window would
// not fit the screen's free area (or X11's 32767 pixels) at the scale asked.
class SmallScale {
  public:
    // The smallest scale of the form's layout at which its text and figure
    // can still be told apart and its button is 4 pixels high.
    static constexpr double kSmallest = 0.25;
    // Kept free round the window, in the screen's pixels, for the window
    // manager's frame: its title bar and borders, which no toolkit knows
    // before the window is mapped.
    static constexpr QSize kFrameRoom{16, 64};
    // X11's window coordinates are 16-bit.
    static constexpr int kLargestSide = 32767;

    // The window's size in Qt's pixels with the form at `factor`.
    using WindowSize = std::function<QSize(double factor)>;
    // What the screen the window opens on gives it.
    struct Screen {
        double pixelRatio = 1.0;
        QSize available;  // in Qt's pixels
    };
    // The form's factor, and the one line that says why it is not the one asked.
    struct Decision {
        double factor = 1.0;
        std::string line;
    };

    // Reads QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS and takes every factor
    // below 1 from them; call before QApplication is made, after
    // ScaleSettings has refused what Qt cannot use.
    SmallScale();

    // Once QApplication is made: the form's factor on `screen` (the one the
    // window opens on), from `windowAt` and the window's `design` size at
    // factor 1 and 96 dots per inch, and the line that says why it is not
    // the one asked (notice()).
    void settle(const QScreen& screen, const WindowSize& windowAt, QSize design);
    // The form's factor for `asked` (what was taken from Qt for the screen):
    // raised to kSmallest of the design where it would be smaller, lowered
    // until the window fits the screen, but never below kSmallest. `asking`
    // names the settings asked in the line.
    [[nodiscard]] static Decision decide(double asked, const std::string& asking,
                                         const Screen& screen, const WindowSize& windowAt,
                                         QSize design);

    // Scales the application's text by the factor; call once QApplication is made.
    void applyToText() const;
    // What the form is scaled by: 1 when nothing was taken and the window fits.
    [[nodiscard]] double factor() const { return factor_; }
    // The line to write once the window is up, or empty: a start that fails
    // says only why it failed.
    [[nodiscard]] const std::string& notice() const { return notice_; }
    // What was taken from Qt for `screen`: the product of the factors below 1
    // that would have applied to it.
    [[nodiscard]] double askedFor(const QScreen& screen) const;

  private:
    // An entry of QT_SCREEN_SCALE_FACTORS whose factor was taken.
    struct TakenScreen {
        std::string name;  // empty: the screen at `place` in Qt's list
        int place = 0;
        double factor = 1.0;
        std::string text;
    };

    double global_ = 1.0;
    std::string globalText_;
    std::vector<TakenScreen> screens_;
    std::string screensText_;
    double factor_ = 1.0;
    std::string notice_;
};
