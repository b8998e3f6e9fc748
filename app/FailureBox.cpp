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
// What looking up the icon and the button takes here: 1 MiB for the icon;
// for the button's, Qt's image plugins and a thread with its 8 MiB stack.
constexpr unsigned long long kLookupBytes = 10ULL << 20U;

void writeOneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static_cast<void>(
        std::fprintf(stderr, "plotform: %s\n", line.simplified().toLocal8Bit().constData()));
}

}  // namespace

FailureBox::FailureBox(QWidget* window) : QMessageBox(window) {
    setWindowTitle(QStringLiteral("Form1"));
}

void FailureBox::prepare() {
    if (prepared_ || !OutOfMemory::available(kLookupBytes)) return;
    prepared_ = true;
    // Looked up in the theme and drawn now, not at the failure.
    setIcon(QMessageBox::Critical);
    setStandardButtons(QMessageBox::Ok);
}

void FailureBox::report(const QString& text, Line line) {
    unpainted_ = false;
    // Where the window's first frame did not get so far.
    prepare();
    if (!prepared_) {
        writeOneLine(text);
        return;
    }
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
