// SPDX-License-Identifier: MIT
#include "picture/PictureBox.h"

#include <cmath>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>

#include "description/FigureDescription.h"
#include "picture/DescriptionWords.h"
#include "picture/PictureAccessible.h"

namespace {

// The interface factory Qt asks about every object: ours for a picture.
QAccessibleInterface* accessibleOf(const QString& key, QObject* object) {
    auto* picture = qobject_cast<PictureBox*>(object);
    if (picture == nullptr || key != QLatin1String(PictureBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new PictureAccessible(picture, picture->drawing(), picture->curves(), picture->menu());
}

// The device pixels of a rectangle of dips, rounded outwards, inside the image.
QRect devicePixelsOf(QRect dips, double ratio, const QImage& image) {
    const int left = static_cast<int>(std::floor(dips.left() * ratio));
    const int top = static_cast<int>(std::floor(dips.top() * ratio));
    const int right = static_cast<int>(std::ceil((dips.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((dips.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image.rect();
}

}  // namespace

PictureBox::PictureBox(QSize area, std::vector<NamedCurve> curves, QWidget* parent)
    : QWidget(parent), drawing_(area, look()), curves_(std::move(curves)) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Qt keeps a factory once, however many pictures install it.
    QAccessible::installFactory(&accessibleOf);
    describeInQtsLanguage();
}

KeptDrawing::Look PictureBox::look() const {
    return {devicePixelRatioF(), palette().color(QPalette::Base), palette().color(QPalette::Text),
            font()};
}

FigureDescription PictureBox::words() const {
    return describeFigure(drawing_.calls(), curves_);
}

std::string PictureBox::description() const {
    return figureText(words());
}

Figure PictureBox::figure() const {
    const RasterSurface& raster = drawing_.raster();
    return {drawing_.calls(),
            {raster.areaSize(), raster.devicePixelRatio(), palette().color(QPalette::Base),
             palette().color(QPalette::Text), font()},
            raster.image()};
}

void PictureBox::showDrawing() {
    if (drawing_.takeChanged()) update();
    // Without assistive technology nobody listens; one that comes later asks for the words.
    if (described_.changed(drawing_.calls(), curves_, QAccessible::isActive())) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::redraw() {
    drawing_.redraw(look());
    // Whoever redraws repaints all of it.
    static_cast<void>(drawing_.takeChanged());
}

void PictureBox::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
            redraw();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

// Not QWidget's own, which repaint the whole widget.
void PictureBox::focusInEvent(QFocusEvent* /*event*/) {}

void PictureBox::focusOutEvent(QFocusEvent* /*event*/) {}

void PictureBox::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale, or the scale changed: the figure is
    // drawn again at the new ratio rather than stretched, and shown whole.
    if (drawing_.raster().devicePixelRatio() != devicePixelRatioF()) {
        redraw();
        if (!event->rect().contains(rect())) update();
    }
    const QImage image = drawing_.raster().image();
    QPainter painter(this);
    if (image.isNull()) {
        // No memory for the image: blank paper, and a press says why.
        for (const QRect& part : event->region()) {
            painter.fillRect(part, palette().color(QPalette::Base));
        }
    } else {
        const double ratio = image.devicePixelRatio();
        // The image's rows as they are, in device pixels: with the painter's
        // scale undone, Qt copies them unchanged at every ratio, where a scaled
        // image is copied so only at ratios 1 and 2 and resampled at the others.
        const QImage rows(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                          image.format());
        painter.save();
        painter.scale(1.0 / ratio, 1.0 / ratio);
        for (const QRect& part : event->region()) {
            const QRect source = devicePixelsOf(part, ratio, image);
            painter.drawImage(source.topLeft(), rows, source);
        }
        painter.restore();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const bool farEnough = pressedAt_ && (event->buttons() & Qt::LeftButton) != 0 &&
                           (event->position().toPoint() - *pressedAt_).manhattanLength() >=
                               QApplication::startDragDistance();
    if (!farEnough) return QWidget::mouseMoveEvent(event);
    pressedAt_.reset();
    menu_.drag();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}
