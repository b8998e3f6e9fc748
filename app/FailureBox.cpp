// SPDX-License-Identifier: MIT
#include "app/FailureBox.h"

#include <cstdio>

#include <QPainter>

FailureBox::FailureBox(QWidget* window) : QMessageBox(window) {
    setWindowTitle(QStringLiteral("Form1"));
    // The icon is looked up in the theme and drawn now, not at the failure.
    setIcon(QMessageBox::Critical);
    setStandardButtons(QMessageBox::Ok);
}

void FailureBox::prepare() {
    static_cast<void>(winId());
}

void FailureBox::report(const QString& text) {
    unpainted_ = false;
    setText(text);
    exec();
    if (!unpainted_) return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static_cast<void>(
        std::fprintf(stderr, "plotform: %s\n", line.simplified().toLocal8Bit().constData()));
}

void FailureBox::paintEvent(QPaintEvent* event) {
    {
        // Without memory for its image the box would stand black over the window.
        const QPainter check(this);
        if (!check.isActive() && !unpainted_) {
            unpainted_ = true;
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    QMessageBox::paintEvent(event);
}
