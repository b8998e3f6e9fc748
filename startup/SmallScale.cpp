// SPDX-License-Identifier: MIT
#include "startup/SmallScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QApplication>
#include <QByteArray>
#include <QFont>

namespace {

constexpr const char* kVariable = "QT_SCALE_FACTOR";

}  // namespace

SmallScale::SmallScale() {
    bool ok = false;
    const double asked = qEnvironmentVariable(kVariable).toDouble(&ok);
    // Qt ignores what is not a positive number; so does the form.
    if (!ok || !(asked > 0.0) || asked >= 1.0) return;
    factor_ = asked;
    if (factor_ < kSmallest) {
        static_cast<void>(
            std::fprintf(stderr,
                         "plotform: %s=%g is below %g, the smallest scale the form can be read at; "
                         "it is shown at %g\n",
                         kVariable, asked, kSmallest, kSmallest));
        factor_ = kSmallest;
    }
    qputenv(kVariable, QByteArrayLiteral("1"));
}

void SmallScale::applyToText() const {
    if (factor_ == 1.0) return;
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0.0) {
        font.setPointSizeF(font.pointSizeF() * factor_);
    } else {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor_))));
    }
    QApplication::setFont(font);
}
