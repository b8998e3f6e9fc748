// SPDX-License-Identifier: MIT
#include "surface/PictureBox.h"

#include <cmath>
#include <new>
#include <utility>

#include <QAccessible>
#include <QColor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "surface/PictureAccessible.h"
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
    // Qt keeps a factory once, however many pictures install it.
    QAccessible::installFactory(&PictureAccessible::create);
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &PictureBox::prepare);
}

std::string PictureBox::description() const {
    return figureText(describeFigure(keeping_.kept()));
}

void PictureBox::showDrawing() {
    const QRect changed = raster_.takeChanged();
    if (!changed.isEmpty()) update(changed);
    // What is kept only grows; while it has not, neither has the description.
    // Without assistive technology nobody listens; one that comes later asks for the words.
    if (!QAccessible::isActive()) return;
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
    // Whoever rebuilds repaints all of it.
    static_cast<void>(raster_.takeChanged());
    // The new surface has made nothing ready yet.
    prepared_ = false;
}

void PictureBox::prepareFor(std::function<void(Surface&)> rehearse) {
    rehearse_ = std::move(rehearse);
    prepared_ = false;
}

void PictureBox::prepare() {
    if (prepared_ || !rehearse_) return;
    // Without an image a press fails at once; there is nothing to make ready.
    if (raster_.hasImage()) {
        try {
            PreparingSurface rehearsal(raster_);
            rehearse_(rehearsal);
            keeping_.reserve(rehearsal.operations());
            raster_.readyForWriting();
        } catch (const std::bad_alloc&) {
            // Left for the press, which tells the user when the memory is still not there.
        }
    }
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
    // drawn again at the new ratio rather than stretched, and shown whole.
    if (raster_.devicePixelRatio() != devicePixelRatioF()) {
        rebuild();
        if (!event->rect().contains(rect())) update();
    }
    const QImage image = raster_.image();
    const QRegion& dirty = event->region();
    QPainter painter(this);
    if (image.isNull()) {
        // No memory for the image: blank paper, and a press says why.
        for (const QRect& part : dirty) painter.fillRect(part, palette().color(QPalette::Base));
    } else {
        const double ratio = image.devicePixelRatio();
        // The image's rows as they are, in device pixels: with the painter's
        // scale undone, Qt copies them unchanged at every ratio, where a scaled
        // image is copied so only at ratios 1 and 2 and resampled at the others.
        const QImage rows(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                          image.format());
        painter.save();
        painter.scale(1.0 / ratio, 1.0 / ratio);
        for (const QRect& part : dirty) {
            const QRect source = devicePixelsOf(part, ratio, image);
            painter.drawImage(source.topLeft(), rows, source);
        }
        painter.restore();
    }
    painter.end();
    // Once the first frame is out, the rest of the start-up waits for an idle moment.
    if (!prepared_ && rehearse_ && !idle_.isActive()) idle_.start();
}
