// SPDX-License-Identifier: MIT
#include "surface/PictureBox.h"

#include <cmath>
#include <utility>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include "surface/PreparingSurface.h"

namespace {

// The device pixels of a rectangle of dips, rounded outwards, inside the image.
QRect devicePixelsOf(QRect dips, double ratio, const QImage& image) {
    const int left = static_cast<int>(std::floor(dips.left() * ratio));
    const int top = static_cast<int>(std::floor(dips.top() * ratio));
    const int right = static_cast<int>(std::ceil((dips.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((dips.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image.rect();
}

}  // namespace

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
    // All of it is repainted anyway.
    static_cast<void>(raster_.takeChanged());
    // The new surface has made nothing ready yet.
    prepared_ = false;
}

void PictureBox::updateChanged() {
    const QRect changed = raster_.takeChanged();
    if (!changed.isEmpty()) update(changed);
}

void PictureBox::prepareFor(std::function<void(Surface&)> rehearse) {
    rehearse_ = std::move(rehearse);
    prepared_ = false;
}

void PictureBox::prepare() {
    preparing_ = false;
    if (prepared_ || !rehearse_) return;
    PreparingSurface rehearsal(raster_);
    rehearse_(rehearsal);
    keeping_.reserve(rehearsal.operations());
    prepared_ = true;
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
    if (raster_.image().devicePixelRatio() != devicePixelRatioF()) rebuild();
    const QImage& image = raster_.image();
    const double ratio = image.devicePixelRatio();
    const QRect source = devicePixelsOf(event->rect(), ratio, image);
    // The image's rows as they are, in device pixels: with the painter's scale
    // undone, Qt copies them unchanged at every ratio, where a scaled image is
    // copied so only at ratios 1 and 2 and resampled at the others.
    const QImage rows(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                      image.format());
    QPainter painter(this);
    painter.scale(1.0 / ratio, 1.0 / ratio);
    painter.drawImage(source.topLeft(), rows, source);
    painter.end();
    // Once the first frame is out, the rest of the start-up waits for an idle moment.
    if (!prepared_ && !preparing_ && rehearse_) {
        preparing_ = true;
        QTimer::singleShot(0, this, &PictureBox::prepare);
    }
}
