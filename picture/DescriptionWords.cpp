// SPDX-License-Identifier: MIT
#include "picture/DescriptionWords.h"

#include <string>

#include <QCoreApplication>
#include <QString>

#include "description/Wording.h"

namespace {

std::string qtTranslation(const char* context, const char* source, int n) {
    const QString translated = QCoreApplication::translate(context, source, nullptr, n);
    // Where no translator has the text, Qt hands the source back, its %n written.
    QString untranslated = QString::fromUtf8(source);
    if (n >= 0) untranslated.replace(QLatin1String("%n"), QString::number(n));
    return translated == untranslated ? std::string() : translated.toStdString();
}

}  // namespace

void describeInQtsLanguage() {
    wording::handTranslation(&qtTranslation);
}
