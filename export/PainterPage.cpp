// SPDX-License-Identifier: MIT
#include "export/PainterPage.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

// Draws a vector page through a painter that the constructor prepares once: paper first, then
// clip, font, pen and an empty brush, which later calls rely on. Lines, points and circles arrive
// in user coordinates and are turned into dips by the current frame, which starts from the area's
// size and is replaced through frame(). Texts arrive already placed in dips.
PainterPage::PainterPage(QPainter& painter, QSize area, QColor paper, QColor ink, const QFont& font)
    : painter_(&painter), ink_(ink), frame_(area.width(), area.height()) {
    const QRectF page(0.0, 0.0, area.width(), area.height());
    painter.fillRect(page, paper);
    painter.setClipRect(page);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink_, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
}

void PainterPage::frame(const page::UserFrame& frame) {
    frame_ = frame;
}

void PainterPage::line(float x1, float y1, float x2, float y2) {
    painter_->drawLine(QPointF(frame_.dipX(x1), frame_.dipY(y1)),
                       QPointF(frame_.dipX(x2), frame_.dipY(y2)));
}

void PainterPage::point(float x, float y) {
    // Filled rather than stroked, so the pen's width and caps add nothing to the one-dip square.
    painter_->fillRect(QRectF(frame_.column(x), frame_.row(y), 1.0, 1.0), ink_);
}

void PainterPage::circle(float x, float y, float radius) {
    // One radius serves both axes, so the shape stays round whatever the frame's two scales are.
    const double r = frame_.radius(radius);
    painter_->drawEllipse(QPointF(frame_.dipX(x), frame_.dipY(y)), r, r);
}

void PainterPage::text(const PlacedText& text) {
    painter_->drawText(
        QPointF(text.left, text.baseline),
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())));
}
