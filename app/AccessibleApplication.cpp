// SPDX-License-Identifier: MIT
#include "app/AccessibleApplication.h"

#include <QApplication>
#include <QByteArray>

namespace {

// Qt's own switch for joining the bus without asking it first.
constexpr auto kAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

}  // namespace

// Only the name is replaced; other texts stay Qt's.
QString AccessibleApplication::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return QString::fromLatin1(kName);
    return QAccessibleApplication::text(t);
}

void AccessibleApplication::joinTheAccessibilityBus() {
    // A value already set is left alone, even an empty one.
    if (!qEnvironmentVariableIsSet(kAlwaysOn)) qputenv(kAlwaysOn, QByteArray("1"));
    QAccessible::installFactory(&AccessibleApplication::create);
}

QAccessibleInterface* AccessibleApplication::create(const QString& key, QObject* object) {
    // Before the application exists instance() is null too, so a null object would match without
    // the first test.
    if (object == nullptr || object != QCoreApplication::instance() ||
        key != QLatin1String(QApplication::staticMetaObject.className())) {
        return nullptr;
    }
    // Qt's accessibility cache takes ownership of the interface.
    return new AccessibleApplication;
}
