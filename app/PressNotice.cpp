// SPDX-License-Identifier: MIT
#include "app/PressNotice.h"

#include <QStringList>
#include <QWidget>

QString pressWords(const FigureDescription& figure, bool drewAnew) {
    if (!drewAnew) return QStringLiteral("The same figure was drawn again.");
    QStringList crossings;
    for (const FigureDescription::Part& part : figure.parts) {
        if (part.title != "a crossing" || part.printed.empty()) continue;
        QStringList printed;
        for (const std::string& text : part.printed) printed << QString::fromStdString(text);
        crossings << QStringLiteral("at ") + printed.join(QStringLiteral(", "));
    }
    QString words = QStringLiteral("Figure drawn");
    if (!crossings.isEmpty()) {
        words += QStringLiteral(", the curves crossing ") + crossings.join(QStringLiteral(" and "));
    }
    return words + QLatin1Char('.');
}

PressNotice::PressNotice(QWidget* form) : QObject(form), form_(form) {
    QAccessible::installFactory(&PressNoticeAccessible::create);
}

void PressNotice::tell(const QString& words) {
    words_ = words;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString PressNoticeAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? notice_->words() : QString();
}

QAccessible::State PressNoticeAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

QAccessibleInterface* PressNoticeAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(notice_->form());
}

QAccessibleInterface* PressNoticeAccessible::create(const QString& key, QObject* object) {
    auto* notice = qobject_cast<PressNotice*>(object);
    if (notice == nullptr || key != QLatin1String(PressNotice::staticMetaObject.className())) {
        return nullptr;
    }
    return new PressNoticeAccessible(notice);
}
