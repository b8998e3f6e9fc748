// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives, to show that a timed loop
// really repainted it. Does not own the widget.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }

    [[nodiscard]] long count() const { return count_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

  private:
    long count_ = 0;
};
