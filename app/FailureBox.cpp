// SPDX-License-Identifier: MIT
#include "app/FailureBox.h"

#include <cstdio>

#include <QPainter>

#include "app/FormIcon.h"
#include "startup/OutOfMemory.h"

namespace {

// Room beyond the box's image for painting it: Qt's raster engine writes
// through a failed allocation where it draws large text as outlines.
constexpr unsigned long long kPaintingBytes = 16ULL << 20U;
constexpr unsigned long long kBytesPerPixel = 4;

void writeOneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static_cast<void>(
        std::fprintf(stderr, "plotform: %s\n", line.simplified().toLocal8Bit().constData()));
}

}  // namespace

FailureBox::FailureBox(QWidget* window) : QMessageBox(window) {
    setWindowTitle(QStringLiteral("Form1"));
    // The icon is looked up in the theme and drawn now, not at the failure.
    setIcon(QMessageBox::Critical);
    setStandardButtons(QMessageBox::Ok);
}

void FailureBox::report(const QString& text, Line line) {
    unpainted_ = false;
    setText(text);
    // Its image, a second one as the window system's copy, and room to paint.
    const QSize pixels = sizeHint() * devicePixelRatioF();
    const unsigned long long image = kBytesPerPixel *
                                     static_cast<unsigned long long>(pixels.width()) *
                                     static_cast<unsigned long long>(pixels.height());
    if (!OutOfMemory::available(2 * image + kPaintingBytes)) {
        writeOneLine(text);
        return;
    }
    exec();
    if (unpainted_ || line == Line::Always) writeOneLine(text);
}

void FailureBox::paintEvent(QPaintEvent* event) {
    {
        // Without memory for its image the box would stand black over the window.
        const QPainter check(this);
        if (!check.isActive() && !unpainted_) {
            unpainted_ = true;
            QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
        }
    }
    QMessageBox::paintEvent(event);
}
