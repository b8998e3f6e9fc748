// SPDX-License-Identifier: MIT
#pragma once

// Qt draws widgets at a scale factor below 1 wrongly: at their full size,
// clipped to a window of the smaller size. A factor below 1 asked for through
// QT_SCALE_FACTOR is therefore taken from Qt before it starts and given to
// the form instead, which shrinks its layout and text by it and draws at 1.
class SmallScale {
  public:
    // The smallest scale whose text and figure can still be told apart.
    static constexpr double kSmallest = 0.25;

    // Reads QT_SCALE_FACTOR; call before QApplication is made, after
    // ScaleSettings has refused what Qt cannot use. Below kSmallest the form
    // is drawn at kSmallest, and a line on standard error says so.
    SmallScale();

    // Shrinks the application's text by the factor; call once QApplication is made.
    void applyToText() const;
    // What the form is scaled by: 1 when the factor was 1 or larger, or not given.
    [[nodiscard]] double factor() const { return factor_; }

  private:
    double factor_ = 1.0;
};
