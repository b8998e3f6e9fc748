// SPDX-License-Identifier: MIT
#include "export/FigureFile.h"

#include <cmath>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "drawing/FloatingPointEnvironment.h"
#include "export/FileReplacement.h"
#include "export/PdfPage.h"
#include "export/SvgPage.h"
#include "export/VectorSurface.h"
#include "raster/RasterSurface.h"

namespace {

// A dip is a 96th of an inch; a PNG records its resolution per metre.
constexpr double kDipsPerMetre = 96.0 / 0.0254;

// Replays the calls in their recorded order. Each result is dropped, so a call that fails does not
// stop those after it.
void drawCalls(std::span<const RecordingSurface::Call> calls, Surface& surface) {
    for (const RecordingSurface::Call& call : calls) static_cast<void>(replay(call, surface));
}

// The file's bytes, made in memory first: what fails then is the making or
// the writing, each told apart, and the file is written in one go.
struct Encoded {
    QByteArray bytes;
    std::optional<QString> failure;
};

Encoded encodePng(const Figure& figure) {
    // An image handed in is used as it is, without a redraw; its pixels must already be at
    // look.ratio, since the resolution recorded below comes from that ratio.
    const QImage image =
        figure.image.isNull() ? rasterImage(figure.calls, figure.look) : figure.image;
    if (image.isNull())
        return {{}, QCoreApplication::translate("FigureFile", "there is no memory for the image")};
    Encoded out;
    // The buffer writes straight into out.bytes, so `out` is declared first and outlives it.
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(withResolution(image, figure.look.ratio))) out.failure = writer.errorString();
    return out;
}

Encoded encodeSvg(const Figure& figure) {
    // No step here reports a failure, so an SVG save can fail only when the file is written.
    const std::string document = svgDocument(figure.calls, figure.look);
    return {QByteArray(document.data(), static_cast<qsizetype>(document.size())), std::nullopt};
}

Encoded encodePdf(const Figure& figure) {
    const FigureLook& look = figure.look;
    Encoded out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    PdfPage page(buffer, look.area, look.paper, look.ink, look.font);
    // Checked before any call is drawn, since without an active painter there is no page to draw
    // on.
    if (!page.active())
        return {{}, QCoreApplication::translate("FigureFile", "the PDF could not be started")};
    VectorSurface surface(look.area, look.font, page);
    drawCalls(figure.calls, surface);
    // The page hands its bytes to the buffer only in finish(); until then out.bytes is empty,
    // however much has been drawn.
    if (!page.finish())
        out.failure = QCoreApplication::translate("FigureFile", "the PDF could not be finished");
    return out;
}

Encoded encode(FigureFormat format, const Figure& figure) {
    switch (format) {
        case FigureFormat::Png:
            return encodePng(figure);
        case FigureFormat::Svg:
            return encodeSvg(figure);
        case FigureFormat::Pdf:
            return encodePdf(figure);
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return {{}, QCoreApplication::translate("FigureFile", "unknown format")};
}

}  // namespace

std::optional<FigureFormat> formatOfName(const QString& fileName) {
    // Only what follows the last dot counts: "plot.old.PNG" is a PNG, and a name without a dot has
    // an empty suffix and so no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return FigureFormat::Png;
    if (suffix == QLatin1String("svg")) return FigureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return FigureFormat::Pdf;
    return std::nullopt;
}

QImage withResolution(QImage image, double ratio) {
    // Rounded after the multiplication, as the image holds whole dots per metre: a ratio of 1
    // gives 3780 and a ratio of 2 gives 7559, not twice 3780. The image is taken by value, so the
    // caller's own keeps its resolution.
    const auto dotsPerMetre = static_cast<int>(std::lround(kDipsPerMetre * ratio));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QImage rasterImage(std::span<const RecordingSurface::Call> calls, const FigureLook& look) {
    // The image's size and every pixel as a clean run makes them, whatever modes the caller left.
    const FloatingPointEnvironment ieee;
    // Made after `ieee` and so destroyed before it: the surface is set up, drawn on and read under
    // the default modes, and the caller's come back last.
    RasterSurface surface(look.area, look.ratio, look.paper, look.ink, look.font);
    drawCalls(calls, surface);
    return surface.image();
}

std::string svgDocument(std::span<const RecordingSurface::Call> calls, const FigureLook& look) {
    SvgPage page(look.area, look.paper, look.ink, look.font);
    VectorSurface surface(look.area, look.font, page);
    // All calls go through the surface before page.finish() below, which yields the whole
    // document.
    drawCalls(calls, surface);
    return page.finish();
}

std::optional<QString> saveFigure(const QString& path, FigureFormat format, const Figure& figure) {
    // Encoded in full before the path is touched, so a failed encoding never reaches replaceFile
    // and leaves an earlier file alone.
    const Encoded encoded = encode(format, figure);
    if (encoded.failure) return encoded.failure;
    return replaceFile(path, encoded.bytes);
}
