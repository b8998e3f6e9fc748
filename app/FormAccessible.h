// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QWidget;

// The window as assistive technology meets it: a frame named by its caption.
// Qt would take a plain top-level widget for a filler.
class FormAccessible final : public QAccessibleWidget {
  public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
};
