// SPDX-License-Identifier: MIT
#include "ProgramEnvironment.h"

#include <QRegularExpression>
#include <QString>

namespace {

const QString kSanitizer = QStringLiteral("ASAN_OPTIONS");
const QString kLeaks = QStringLiteral("LSAN_OPTIONS");

void addOption(QProcessEnvironment& environment, const QString& variable, const QString& option) {
    QString options = environment.value(variable);
    options += (options.isEmpty() ? QString() : QStringLiteral(":")) + option;
    environment.insert(variable, options);
}

}  // namespace

QProcessEnvironment programEnvironment(QProcessEnvironment session) {
    // libxkbcommon strndup()s key names that are not NUL-terminated, which is
    // sound, but a sanitised build with strict string checks stops there at start.
    if (session.contains(kSanitizer)) {
        QString sanitizer = session.value(kSanitizer);
        sanitizer.remove(QRegularExpression(QStringLiteral("(^|:)strict_string_checks=[^:]*")));
        session.insert(kSanitizer, sanitizer);
    }
    addOption(session, kLeaks, QStringLiteral("suppressions=" PLOTFORM_E2E_LSAN_SUPPRESSIONS));
    return session;
}

QProcessEnvironment programEnvironmentWithFullStacks(const QProcessEnvironment& session) {
    QProcessEnvironment environment = programEnvironment(session);
    addOption(environment, kSanitizer, QStringLiteral("fast_unwind_on_malloc=0"));
    return environment;
}
