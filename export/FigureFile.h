// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "recording/RecordingSurface.h"

// The figure as a file: PNG (the picture's pixels), SVG or PDF (its
// operations drawn again as vectors). A file is written whole or not at all.
enum class FigureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension, in any case; none for another.
[[nodiscard]] std::optional<FigureFormat> formatOfName(const QString& fileName);

// How the picture draws: its area in dips, its pixel ratio, paper, ink and font.
struct FigureLook {
    QSize area;
    double ratio = 1.0;
    QColor paper;
    QColor ink;
    QFont font;
};

// What is saved: the picture's operations, and its pixels for a PNG.
struct Figure {
    std::span<const RecordingSurface::Call> calls;
    FigureLook look;
    // The backing image in device pixels; drawn anew from `calls` where null.
    QImage image;
};

// The calls drawn on a blank raster surface of that look: the picture's image at that ratio.
[[nodiscard]] QImage rasterImage(std::span<const RecordingSurface::Call> calls,
                                 const FigureLook& look);
// The image with its resolution recorded: `ratio` device pixels to the dip,
// 96 dips to the inch.
[[nodiscard]] QImage withResolution(QImage image, double ratio);
// The SVG document of the calls.
[[nodiscard]] std::string svgDocument(std::span<const RecordingSurface::Call> calls,
                                      const FigureLook& look);

// Writes the figure to `path` through a new file in the same folder, renamed
// over `path` only once all of it is written (replaceFile): a failure leaves
// no partial file, and an earlier file of that name as it was; a name that is
// not a plain file is refused. Returns why it failed, or nothing when the
// file is written.
[[nodiscard]] std::optional<QString> saveFigure(const QString& path, FigureFormat format,
                                                const Figure& figure);
