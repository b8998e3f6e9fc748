// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <QStringList>

#include "description/FigureDescription.h"

class KeptDrawing;
class PictureMenu;
class QPoint;
class QWidget;

// A picture control as assistive technology meets it: a graphic whose
// description says in a sentence what it shows, and whose read-only text
// tells it part by part, a line each, so that a screen reader can walk it.
// The lines lie over the picture in bands from top to bottom. It only passes
// on what the picture kept and keeps none of it; Qt drops it with its picture.
class PictureAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // The picture's widget, what it keeps and its menu, all three as long as the widget.
    PictureAccessible(QWidget* picture, const KeptDrawing& drawing,
                      const std::vector<NamedCurve>& curves, PictureMenu& menu);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType t) override;

    // The text: the parts, a line each. Nothing can be selected or moved.
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;
    // Its context menu can be asked for, as from the keyboard, and what the
    // menu offers done at once: assistive technology lists no open popup
    // among the application's windows.
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    [[nodiscard]] QString lines() const;

    const KeptDrawing* drawing_;
    const std::vector<NamedCurve>* curves_;
    PictureMenu* menu_;
};
