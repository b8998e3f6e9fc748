// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include <QRectF>
#include <QSize>

#include "export/FigureFile.h"
#include "recording/RecordingSurface.h"

class QPainter;

// How large the figure is printed: at the size it has on screen, a dip a
// 96th of an inch, or as large as the page's printable area takes.
enum class PrintSize { Real, FitToPage };

// Where the figure of `area` dips stands on a page whose printable area is
// `printable`, in device pixels of `dotsPerInch`: centred in it, at the size
// asked for, and never past it (a figure larger than the area is fitted).
[[nodiscard]] QRectF printedRect(QSize area, const QRectF& printable, double dotsPerInch,
                                 PrintSize size);

// Draws the calls as vectors on `painter`, active on a printer or another
// paged device, into `placed`: lines, circles and points as paths, texts as
// text, in black ink on white paper, whatever the picture's colours, as
// printed paper is white.
void printFigure(QPainter& painter, const QRectF& placed,
                 std::span<const RecordingSurface::Call> calls, const FigureLook& look);
