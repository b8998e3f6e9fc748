// SPDX-License-Identifier: MIT
#include "surface/PictureAccessible.h"

#include <QAction>
#include <QKeySequence>

#include "surface/PictureBox.h"

PictureAccessible::PictureAccessible(PictureBox* picture)
    : QAccessibleWidget(picture, QAccessible::Graphic), picture_(picture) {}

QString PictureAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    // Worked out from the picture at each request, so the words match what it holds at that
    // moment.
    return QString::fromStdString(picture_->description());
}

namespace {

// The menu's action of that name, or null.
QAction* menuAction(PictureBox& picture, const QString& name) {
    // Matched by the text the menu shows, the same text actionNames() hands out; if two actions
    // shared it, the first would be taken.
    for (QAction* action : picture.menu().menu().actions()) {
        if (action->text() == name) return action;
    }
    return nullptr;
}

}  // namespace

QStringList PictureAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    names << showMenuAction();
    for (const QAction* action : picture_->menu().menu().actions()) names << action->text();
    return names;
}

void PictureAccessible::doAction(const QString& actionName) {
    // The names added here are tried before Qt's own, and a name that is neither goes to the base
    // class. trigger() does nothing when the action is disabled.
    if (actionName == showMenuAction()) {
        picture_->menu().popUp(picture_->rect().center());
    } else if (QAction* action = menuAction(*picture_, actionName)) {
        action->trigger();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList PictureAccessible::keyBindingsForAction(const QString& actionName) const {
    if (const QAction* action = menuAction(*picture_, actionName)) {
        return {action->shortcut().toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QAccessibleInterface* PictureAccessible::create(const QString& key, QObject* object) {
    auto* picture = qobject_cast<PictureBox*>(object);
    // Qt asks with the names of the object's class and of its base classes; only the picture's own
    // name is answered. Null leaves the object to the other factories.
    if (picture == nullptr || key != QLatin1String(PictureBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new PictureAccessible(picture);
}
