// SPDX-License-Identifier: MIT
#include "surface/PictureBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

PictureBox::PictureBox(QSize area, QWidget* parent)
    : QWidget(parent),
      raster_(area, devicePixelRatioF(), palette().color(QPalette::Base),
              palette().color(QPalette::Text), font()),
      keeping_(raster_) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

RasterSurface PictureBox::blankSurface() const {
    return {raster_.areaSize(), devicePixelRatioF(), palette().color(QPalette::Base),
            palette().color(QPalette::Text), font()};
}

void PictureBox::rebuild() {
    raster_ = blankSurface();
    keeping_.drawKeptOn(raster_);
}

void PictureBox::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
            rebuild();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale, or the scale changed: the figure is
    // drawn again at the new ratio rather than stretched.
    if (raster_.devicePixelRatio() != devicePixelRatioF()) rebuild();
    QPainter painter(this);
    const QImage& image = raster_.image();
    const QRect dirty = event->rect();
    if (image.isNull()) {
        // No memory for the image: blank paper, and a press says why.
        painter.fillRect(dirty, palette().color(QPalette::Base));
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio,
                        dirty.height() * ratio);
    painter.drawImage(QRectF(dirty), image, source);
}
