// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include "raster/RasterSurface.h"

// The page the raster tests draw on: the form's 369-dip picture, black ink on
// white paper, in the default font.
inline constexpr int kSide = 369;
inline const QColor kPaper = Qt::white;
inline const QColor kInk = Qt::black;

inline RasterSurface makeSurface(double ratio = 1.0) {
    return RasterSurface(QSize(kSide, kSide), ratio, kPaper, kInk, QFont());
}
