// SPDX-License-Identifier: MIT
#include "surface/PictureBox.h"

#include <QAccessible>
#include <QColor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "surface/PictureAccessible.h"

PictureBox::PictureBox(QSize area, QWidget* parent)
    : QWidget(parent),
      raster_(area, devicePixelRatioF(), palette().color(QPalette::Base),
              palette().color(QPalette::Text), font()),
      keeping_(raster_) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Qt keeps a factory once, however many pictures install it.
    QAccessible::installFactory(&PictureAccessible::create);
}

std::string PictureBox::description() const {
    return figureText(describeFigure(keeping_.kept()));
}

void PictureBox::showDrawing() {
    update();
    // What is kept only grows; while it has not, neither has the description.
    const std::size_t calls = keeping_.kept().size();
    if (calls == toldFrom_) return;
    toldFrom_ = calls;
    std::string now = description();
    if (now == told_) return;
    told_ = std::move(now);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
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
    } else {
        const qreal ratio = image.devicePixelRatio();
        const QRectF source(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio,
                            dirty.height() * ratio);
        painter.drawImage(QRectF(dirty), image, source);
    }
    if (hasFocus()) drawFocusMark(painter);
}

void PictureBox::drawFocusMark(QPainter& painter) const {
    const QColor mark = palette().color(QPalette::Highlight);
    const int width = rect().width();
    const int height = rect().height();
    const int between = height - 2 * kFocusMarkWidth;
    // Top and bottom across the whole width, left and right between them.
    painter.fillRect(QRect(0, 0, width, kFocusMarkWidth), mark);
    painter.fillRect(QRect(0, height - kFocusMarkWidth, width, kFocusMarkWidth), mark);
    painter.fillRect(QRect(0, kFocusMarkWidth, kFocusMarkWidth, between), mark);
    painter.fillRect(QRect(width - kFocusMarkWidth, kFocusMarkWidth, kFocusMarkWidth, between),
                     mark);
}
