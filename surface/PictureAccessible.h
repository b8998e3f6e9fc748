// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

class PictureBox;
class QObject;

// A picture control as assistive technology meets it: a graphic whose
// description is what the picture shows, in words. It only passes on what
// the picture tells and keeps none of it; Qt drops it with its picture.
class PictureAccessible final : public QAccessibleWidget {
  public:
    explicit PictureAccessible(PictureBox* picture);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    // Its context menu can be asked for, as from the keyboard, and what the
    // menu offers done at once: assistive technology lists no open popup
    // among the application's windows.
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

    // The interface factory Qt asks about every object: ours for a PictureBox.
    [[nodiscard]] static QAccessibleInterface* create(const QString& key, QObject* object);

  private:
    PictureBox* picture_;
};
