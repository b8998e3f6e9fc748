// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QObject;
class QWidget;

// The window as assistive technology meets it: a frame named by its caption.
// Qt would take a plain top-level widget for a filler.
class FormAccessible final : public QAccessibleWidget {
  public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    // The interface factory Qt asks about every object: ours for a PlotForm.
    [[nodiscard]] static QAccessibleInterface* create(const QString& key, QObject* object);
};
