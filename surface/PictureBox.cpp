// SPDX-License-Identifier: MIT
#include "surface/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

PictureBox::PictureBox(QSize area, QWidget* parent)
    : QWidget(parent),
      surface_(area, devicePixelRatioF(), palette().color(QPalette::Base),
               palette().color(QPalette::Text), font()) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = surface_.image();
    const QRect dirty = event->rect();
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio,
                        dirty.height() * ratio);
    painter.drawImage(QRectF(dirty), image, source);
}
