// SPDX-License-Identifier: MIT
#include "export/PrintPage.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>

#include "export/PainterPage.h"
#include "export/VectorSurface.h"

namespace {

// A dip on paper, as on the screen it was designed for.
constexpr double kDotsPerDipInch = 96.0;

// The font at the size it has in dips, on a device that turns points into
// its own dots: the painter's scale already maps dips to those dots.
QFont inDipsOf(QFont font, const QPaintDevice& device) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * kDotsPerDipInch / device.logicalDpiY());
    }
    return font;
}

}  // namespace

QRectF printedRect(QSize area, const QRectF& printable, double dotsPerInch, PrintSize size) {
    const double fitted =
        std::min(printable.width() / area.width(), printable.height() / area.height());
    const double real = dotsPerInch / kDotsPerDipInch;
    const double scale = size == PrintSize::FitToPage ? fitted : std::min(real, fitted);
    QRectF placed(QPointF(), QSizeF(area) * scale);
    placed.moveCenter(printable.center());
    return placed;
}

void printFigure(QPainter& painter, const QRectF& placed,
                 std::span<const RecordingSurface::Call> calls, const FigureLook& look) {
    painter.save();
    painter.translate(placed.topLeft());
    painter.scale(placed.width() / look.area.width(), placed.height() / look.area.height());
    PainterPage page(painter, look.area, QColor(Qt::white), QColor(Qt::black),
                     inDipsOf(look.font, *painter.device()));
    VectorSurface surface(look.area, look.font, page);
    for (const RecordingSurface::Call& call : calls) static_cast<void>(replay(call, surface));
    painter.restore();
}
