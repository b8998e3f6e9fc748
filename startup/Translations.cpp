// SPDX-License-Identifier: MIT
#include "startup/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// Where the build puts the program's .qm files, in its resources.
constexpr auto kProgramWords = ":/i18n";

}  // namespace

Translations::Translations(const QLocale& locale) {
    if (!program_.load(locale, QStringLiteral("plotform"), QStringLiteral("_"),
                       QLatin1String(kProgramWords))) {
        return;
    }
    // Missing when Debian's qt6-translations-l10n is not installed: Qt's words stay English.
    static_cast<void>(qt_.load(QLocale(program_.language()), QStringLiteral("qtbase"),
                               QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

void Translations::install() {
    if (installed_ || program_.isEmpty()) return;
    installed_ = QCoreApplication::installTranslator(&program_);
    if (!qt_.isEmpty()) static_cast<void>(QCoreApplication::installTranslator(&qt_));
}

QString Translations::translate(const char* context, const char* source, int n) const {
    QString text = program_.translate(context, source, nullptr, n);
    if (text.isEmpty()) text = QString::fromUtf8(source);
    if (n >= 0) text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}
