// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class PictureBox;
class QObject;

// A picture control as assistive technology meets it: a graphic whose
// description is what the picture shows, in words. It only passes on what
// the picture tells and keeps none of it; Qt drops it with its picture.
class PictureAccessible final : public QAccessibleWidget {
  public:
    explicit PictureAccessible(PictureBox* picture);

    [[nodiscard]] QString text(QAccessible::Text t) const override;

    // The interface factory Qt asks about every object: ours for a PictureBox.
    [[nodiscard]] static QAccessibleInterface* create(const QString& key, QObject* object);

  private:
    const PictureBox* picture_;
};
