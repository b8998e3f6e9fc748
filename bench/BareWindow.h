// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include <QPushButton>
#include <QWidget>

// The yardstick of the window: a Qt window of the program's size with a
// button and an empty child where the program has its picture, and nothing
// else. The child paints itself in paper; a click of the button has it
// repaint itself in ink.
class BareWindow : public QWidget {
  public:
    // What a click does other than at once, for testing the clock that times it.
    struct Late {
        // The click's handler is busy this long, as a press is, before it
        // asks for the ink.
        std::chrono::milliseconds ink{0};
        // At the click, before the ink, a part of the child away from its
        // centre is repainted in grey and shown at once.
        bool somethingElseFirst = false;
    };

    explicit BareWindow(QWidget* parent = nullptr) : BareWindow(Late{}, parent) {}
    explicit BareWindow(Late late, QWidget* parent = nullptr);

  private:
    class Child : public QWidget {
      public:
        using QWidget::QWidget;
        void ink();
        void grey();

      protected:
        void paintEvent(QPaintEvent* event) override;

      private:
        bool inked_ = false;
        bool greyed_ = false;
    };

    void clicked();

    Late late_;
    Child child_;
    QPushButton button_;
};
