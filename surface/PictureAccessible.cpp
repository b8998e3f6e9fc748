// SPDX-License-Identifier: MIT
#include "surface/PictureAccessible.h"

#include "surface/PictureBox.h"

PictureAccessible::PictureAccessible(PictureBox* picture)
    : QAccessibleWidget(picture, QAccessible::Graphic), picture_(picture) {}

QString PictureAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    return QString::fromStdString(picture_->description());
}

QStringList PictureAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    names << showMenuAction();
    return names;
}

void PictureAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        picture_->menu().popUp(picture_->rect().center());
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* PictureAccessible::create(const QString& key, QObject* object) {
    auto* picture = qobject_cast<PictureBox*>(object);
    if (picture == nullptr || key != QLatin1String(PictureBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new PictureAccessible(picture);
}
