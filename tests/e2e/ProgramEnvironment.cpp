// SPDX-License-Identifier: MIT
#include "ProgramEnvironment.h"

#include <QRegularExpression>
#include <QString>

QProcessEnvironment programEnvironment(QProcessEnvironment session) {
    // libxkbcommon strndup()s key names that are not NUL-terminated, which is
    // sound, but a sanitised build with strict string checks stops there at start.
    if (session.contains(QStringLiteral("ASAN_OPTIONS"))) {
        QString sanitizer = session.value(QStringLiteral("ASAN_OPTIONS"));
        sanitizer.remove(QRegularExpression(QStringLiteral("(^|:)strict_string_checks=[^:]*")));
        session.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    }
    QString leaks = session.value(QStringLiteral("LSAN_OPTIONS"));
    leaks += (leaks.isEmpty() ? QString() : QStringLiteral(":")) +
             QStringLiteral("suppressions=" PLOTFORM_E2E_LSAN_SUPPRESSIONS);
    session.insert(QStringLiteral("LSAN_OPTIONS"), leaks);
    return session;
}
