// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>
#include <QWidget>

// The yardstick of the window: a Qt window of the program's size with a
// button and an empty child where the program has its picture, and nothing
// else. The child paints itself in paper; a click of the button has it
// repaint itself in ink.
class BareWindow : public QWidget {
  public:
    explicit BareWindow(QWidget* parent = nullptr);

  private:
    class Child : public QWidget {
      public:
        using QWidget::QWidget;
        void ink();

      protected:
        void paintEvent(QPaintEvent* event) override;

      private:
        bool inked_ = false;
    };

    Child child_;
    QPushButton button_;
};
