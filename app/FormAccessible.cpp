// SPDX-License-Identifier: MIT
#include "app/FormAccessible.h"

#include "app/PlotForm.h"

// Gives a PlotForm its window interface; any other object or class key gets null, which leaves the
// choice to Qt.
QAccessibleInterface* FormAccessible::create(const QString& key, QObject* object) {
    auto* form = qobject_cast<PlotForm*>(object);
    if (form == nullptr || key != QLatin1String(PlotForm::staticMetaObject.className())) {
        return nullptr;
    }
    return new FormAccessible(form);
}
