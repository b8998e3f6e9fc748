// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleApplication>
#include <QString>

class QObject;

// The program as assistive technology meets it before any window: on the
// accessibility bus whenever the desktop runs one, and named for a person.
class AccessibleApplication final : public QAccessibleApplication {
  public:
    // What a screen reader calls the program; the desktop matches windows by the component ID.
    static constexpr auto kName = "plotform";

    [[nodiscard]] QString text(QAccessible::Text t) const override;

    // Before QApplication: Qt reads whether a screen reader runs only once,
    // at start, so the program joins the bus whenever there is one, and a
    // screen reader started later finds it there.
    static void joinTheAccessibilityBus();

    // The interface factory Qt asks about every object: ours for the application.
    [[nodiscard]] static QAccessibleInterface* create(const QString& key, QObject* object);
};
