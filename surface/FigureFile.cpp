// SPDX-License-Identifier: MIT
#include "surface/FigureFile.h"

#include <cmath>

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "surface/PdfPage.h"
#include "surface/RasterSurface.h"
#include "surface/SvgPage.h"
#include "surface/VectorSurface.h"

namespace {

// A dip is a 96th of an inch; a PNG records its resolution per metre.
constexpr double kDipsPerMetre = 96.0 / 0.0254;

// The status of each replayed call is dropped, so a call the surface refuses does not keep the
// later ones from being drawn.
void drawCalls(std::span<const RecordingSurface::Call> calls, Surface& surface) {
    for (const RecordingSurface::Call& call : calls) static_cast<void>(replay(call, surface));
}

// The image with its resolution: the pixel ratio's dots to the dip.
QImage withResolution(QImage image, double ratio) {
    // Rounded to the nearest whole dot: ratio 1 gives 3779.53, stored as 3780, and ratio 2 gives
    // 7559.06, stored as 7559.
    const auto dotsPerMetre = static_cast<int>(std::lround(kDipsPerMetre * ratio));
    // `image` is this function's own copy, so setting the resolution leaves the figure's image as
    // it was.
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

// Like the other writers here, returns nothing on success and the message for the user on failure.
// An image the figure already carries is written as it is; the calls are drawn afresh only when it
// is null.
std::optional<QString> writePng(QSaveFile& file, const Figure& figure) {
    const QImage image =
        figure.image.isNull() ? rasterImage(figure.calls, figure.look) : figure.image;
    if (image.isNull()) return QStringLiteral("there is no memory for the image");
    QImageWriter writer(&file, "png");
    if (writer.write(withResolution(image, figure.look.ratio))) return std::nullopt;
    // A failed write on the file says more than the writer's own words.
    return file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
}

std::optional<QString> writeSvg(QSaveFile& file, const Figure& figure) {
    const std::string document = svgDocument(figure.calls, figure.look);
    const auto size = static_cast<qint64>(document.size());
    // write() returns the bytes it took, or -1 on an error, so a short write counts as a failure
    // too.
    if (file.write(document.data(), size) == size) return std::nullopt;
    return file.errorString();
}

std::optional<QString> writePdf(QSaveFile& file, const Figure& figure) {
    const FigureLook& look = figure.look;
    PdfPage page(file, look.area, look.paper, look.ink, look.font);
    // Checked before anything is drawn: a page that did not start has nothing to draw on.
    if (!page.active()) return QStringLiteral("the PDF could not be started");
    VectorSurface surface(look.area, look.font, page);
    drawCalls(figure.calls, surface);
    // The page is finished after the last call has been drawn. The file is asked as well, because
    // an error on it makes the save fail even when the page reports success.
    if (page.finish() && file.error() == QFileDevice::NoError) return std::nullopt;
    return file.error() != QFileDevice::NoError ? file.errorString()
                                                : QStringLiteral("the PDF could not be written");
}

std::optional<QString> writeFigure(QSaveFile& file, FigureFormat format, const Figure& figure) {
    switch (format) {
        case FigureFormat::Png:
            return writePng(file, figure);
        case FigureFormat::Svg:
            return writeSvg(file, figure);
        case FigureFormat::Pdf:
            return writePdf(file, figure);
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return QStringLiteral("unknown format");
}

}  // namespace

std::optional<FigureFormat> formatOfName(const QString& fileName) {
    // The suffix is what follows the last dot, in lower case: "plot.v2.SVG" gives "svg". A name
    // without a dot has an empty suffix and so no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return FigureFormat::Png;
    if (suffix == QLatin1String("svg")) return FigureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return FigureFormat::Pdf;
    return std::nullopt;
}

QImage rasterImage(std::span<const RecordingSurface::Call> calls, const FigureLook& look) {
    RasterSurface surface(look.area, look.ratio, look.paper, look.ink, look.font);
    drawCalls(calls, surface);
    return surface.image();
}

std::string svgDocument(std::span<const RecordingSurface::Call> calls, const FigureLook& look) {
    SvgPage page(look.area, look.paper, look.ink, look.font);
    // The surface draws into `page`, which is therefore made first and outlives it; the document
    // is taken from the page once all calls are in.
    VectorSurface surface(look.area, look.font, page);
    drawCalls(calls, surface);
    return page.finish();
}

std::optional<QString> saveFigure(const QString& path, FigureFormat format, const Figure& figure) {
    // QSaveFile writes to a temporary file and puts it in place of `path` at commit(), so a
    // failure before that leaves an existing file there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (std::optional<QString> failure = writeFigure(file, format, figure)) {
        // The message is already held in `failure`, so giving up the file cannot change what is
        // reported.
        file.cancelWriting();
        return failure;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}
