// SPDX-License-Identifier: MIT
// Runs one press without a screen and writes the figure to a file, PNG, SVG
// or PDF as its extension says.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include "drawing/FloatingPointEnvironment.h"
#include "export/FigureFile.h"
#include "page/DesignArea.h"
#include "plot/PlotScript.h"
#include "raster/KeptDrawing.h"
#include "raster/RasterSurface.h"
#include "startup/GlobalThreadPool.h"
#include "startup/OutOfMemory.h"
#include "startup/Translations.h"

namespace {

constexpr int kBadUsage = 2;
constexpr std::string_view kScaleOption = "--scale";
// The picture's area as the form was designed.
constexpr QSize kArea(page::kDesignWidth, page::kDesignHeight);
// The press is drawn at a device pixel to the dip: only the calls it keeps
// are written, drawn again at the ratio asked for.
constexpr double kPressRatio = 1.0;
// The stack of Qt's one pool thread: its image conversions need little, and a
// known size is one whose address space can be asked for first.
constexpr unsigned kPoolStackBytes = 512U << 10U;
// A platform plugin and its libraries map tens of MiB: where this much cannot
// be had, memory is why the offscreen one could not be loaded.
constexpr unsigned long long kPlatformBytes = 32ULL << 20U;
// Loading a font (the font lists of Qt and of fontconfig, a face at a size)
// writes through a refused allocation; the first load takes about 0.5 MiB.
constexpr unsigned long long kFontLoadingBytes = 1ULL << 20U;
// Painting the texts into the PNG's image writes through a refused allocation
// too, and encoding it tells a refusal as "Unknown error": room for both is
// tried with the image's own. The texts' outlines grow with the ratio as the
// image does (4.2 MiB at the largest ratio, 3.4 MiB at 8, under 1 MiB at 4);
// libpng's and zlib's state and the file in memory take about 1 MiB.
constexpr unsigned long long kPaintingShare = 8;
constexpr unsigned long long kEncodingBytes = 2ULL << 20U;
// Qt's PDF engine writes through a refused allocation where it embeds the font
// at the end; its two 16 MiB buffers for the page's compression are refused
// with std::bad_alloc, which ends the run short of memory.
constexpr unsigned long long kFontEmbeddingBytes = 2ULL << 20U;
constexpr unsigned long long kBytesPerPixel = 4;

// Its words in the user's language, chosen before Qt starts: the command line
// is answered first.
const Translations& translations() {
    static const Translations chosen;
    return chosen;
}

// `source` (of the context "plot-render") translated, its %1 and %2 filled.
std::string words(const char* source, std::string_view first = {}, std::string_view second = {}) {
    QString text = translations().translate("plot-render", source);
    for (const std::string_view arg : {first, second}) {
        if (!text.contains(QLatin1Char('%'))) break;
        text = text.arg(QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size())));
    }
    return text.toLocal8Bit().toStdString();
}

QString noImageMemory() {
    return QString::fromStdString(
        words(QT_TRANSLATE_NOOP("plot-render", "there is no memory for the image")));
}

constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("plot-render",
                      "Usage: plot-render [--scale R] FILE\n"
                      "Draws the figure of one press of plotform and writes it to FILE, without a\n"
                      "display. The extension of FILE gives the format: .png, .svg or .pdf.\n"
                      "\n"
                      "  --scale R   device pixels to a dip in a PNG (default 1; 1.5 and other\n"
                      "              fractions too); SVG and PDF are drawn as vectors at any size\n"
                      "  -h, --help  show this help and exit\n"
                      "  --version   show the version and exit\n"
                      "\n"
                      "Exit status: 0 when the file is written, 1 when the press or the write\n"
                      "failed, 2 for a bad option, an unknown extension or a ratio whose image\n"
                      "would be less than a pixel or more than 4096 pixels wide.\n");

constexpr std::string_view kVersion = "plot-render " PLOTFORM_VERSION "\n";

struct Options {
    double scale = 1.0;
    std::string file;
};

// What the command line asks for, or the status to exit with at once.
struct Parsed {
    std::optional<Options> options;
    int status = EXIT_SUCCESS;
};

Parsed badUsage(const std::string& what) {
    static_cast<void>(std::fprintf(stderr, "plot-render: %s\n", what.c_str()));
    return {std::nullopt, kBadUsage};
}

// The ratio, or none when the text is not a positive finite number, whole.
// Read as a clean run reads it: rounding upward, "2.3" would be the next ratio up.
std::optional<double> scaleOf(std::string_view text) {
    const FloatingPointEnvironment ieee;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

// Device pixels across `dips` at the ratio, rounded as the raster rounds them;
// in double, where no ratio overflows.
double pixelsAcross(int dips, double scale) {
    const FloatingPointEnvironment ieee;
    return std::round(dips * scale);
}

// What is wrong with a ratio, or nothing: it must give the picture's image at
// least a pixel and at most the raster's largest side, whatever the format.
std::optional<std::string> scaleProblem(std::string_view value) {
    const std::optional<double> scale = scaleOf(value);
    if (!scale)
        return words(QT_TRANSLATE_NOOP("plot-render", "--scale %1: not a positive number"), value);
    if (pixelsAcross(std::max(kArea.width(), kArea.height()), *scale) >
        RasterSurface::kMaxImageSide) {
        return words(
            QT_TRANSLATE_NOOP("plot-render", "--scale %1: the image would be wider than %2 pixels"),
            value, std::to_string(RasterSurface::kMaxImageSide));
    }
    if (pixelsAcross(std::min(kArea.width(), kArea.height()), *scale) < 1.0) {
        return words(QT_TRANSLATE_NOOP("plot-render",
                                       "--scale %1: the image would be less than a pixel wide"),
                     value);
    }
    return std::nullopt;
}

// Writes the answer to --help or --version: its status, 1 with the reason
// when standard output cannot take it.
int answer(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return EXIT_SUCCESS;
    const int error = errno != 0 ? errno : EIO;
    static_cast<void>(std::fprintf(
        stderr, "plot-render: %s\n",
        words(QT_TRANSLATE_NOOP("plot-render", "cannot write: %1"), std::strerror(error)).c_str()));
    return EXIT_FAILURE;
}

Parsed parse(const std::vector<std::string_view>& args) {
    Options options;
    std::vector<std::string_view> files;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            return {std::nullopt, answer(words(kUsage))};
        } else if (arg == "--version") {
            return {std::nullopt, answer(kVersion)};
        } else if (arg == kScaleOption || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == kScaleOption) {
                if (i + 1 == args.size())
                    return badUsage(
                        words(QT_TRANSLATE_NOOP("plot-render", "--scale needs a ratio")));
                value = args[++i];
            } else {
                value = arg.substr(kScaleOption.size() + 1);
            }
            std::optional<std::string> problem = scaleProblem(value);
            if (problem) return badUsage(*problem);
            options.scale = *scaleOf(value);
        } else {
            return badUsage(words(QT_TRANSLATE_NOOP("plot-render", "unknown option %1"), arg));
        }
    }
    if (files.size() != 1) {
        return badUsage(
            words(QT_TRANSLATE_NOOP("plot-render", "one output file is needed (see --help)")));
    }
    options.file = std::string(files.front());
    if (!formatOfName(QString::fromStdString(options.file))) {
        return badUsage(words(
            QT_TRANSLATE_NOOP("plot-render",
                              "%1: unknown file type; the name must end in .png, .svg or .pdf"),
            options.file));
    }
    return {options, EXIT_SUCCESS};
}

// The paper, ink and font a picture takes from the application when it has none of its own.
FigureLook applicationLook(double ratio) {
    const QPalette palette = QGuiApplication::palette();
    return {kArea, ratio, palette.color(QPalette::Base), palette.color(QPalette::Text),
            QGuiApplication::font()};
}

// Every face the press's texts need is loaded, and their masks made, where
// room for it was found first, as in the window.
void prepareTexts(KeptDrawing& drawing) {
    if (!OutOfMemory::available(kFontLoadingBytes)) OutOfMemory::end("cannot start");
    drawing.prepareTexts([](Surface& rehearsal) {
        PlotState scratch;
        static_cast<void>(runPlotScript(scratch, rehearsal));
    });
}

// The bytes of the picture's image at the look's ratio.
unsigned long long imageBytes(const FigureLook& look) {
    const auto across = [&](int dips) {
        return static_cast<unsigned long long>(pixelsAcross(dips, look.ratio));
    };
    return kBytesPerPixel * across(look.area.width()) * across(look.area.height());
}

// The PNG's image is made here, its resolution set while it is the only copy,
// so that the file needs no second one, and only where there is room to paint
// and encode it. It is drawn as a clean run draws it, whatever modes the
// caller left: rounding upward makes the image of 11.10162601626016 a pixel
// wider than the largest.
std::optional<QString> savePng(const QString& file, std::span<const RecordingSurface::Call> calls,
                               const FigureLook& look) {
    const FloatingPointEnvironment ieee;
    const unsigned long long image = imageBytes(look);
    if (!OutOfMemory::available(image + image / kPaintingShare + kEncodingBytes)) {
        return noImageMemory();
    }
    const QImage pixels = withResolution(rasterImage(calls, look), look.ratio);
    if (pixels.isNull()) return noImageMemory();
    return saveFigure(file, FigureFormat::Png, Figure{calls, look, pixels});
}

// Room for the press's image at the file's ratio, with what savePng needs
// beside it, and the copy that setting its resolution makes of a shared image.
bool roomForThePressImage(const FigureLook& look) {
    const unsigned long long image = imageBytes(look);
    return OutOfMemory::available(2 * image + image / kPaintingShare + kEncodingBytes);
}

std::optional<QString> save(const QString& file, std::span<const RecordingSurface::Call> calls,
                            const FigureLook& look) {
    const FigureFormat format = *formatOfName(file);
    if (format == FigureFormat::Png) return savePng(file, calls, look);
    if (format == FigureFormat::Pdf && !OutOfMemory::available(kFontEmbeddingBytes)) {
        return QStringLiteral("there is no memory for the PDF");
    }
    return saveFigure(file, format, Figure{calls, look, QImage()});
}

int render(const Options& options) {
    // The image's size at the ratio, and every pixel, as a clean run makes them.
    const FloatingPointEnvironment ieee;
    const FigureLook look = applicationLook(options.scale);
    const QString file = QString::fromStdString(options.file);
    // A PNG is the press's own image, drawn once at the ratio asked for, as
    // the picture's is at its screen's, where there is room for it and for
    // the copy its resolution is set on; otherwise, and for SVG and PDF,
    // the press is drawn at a pixel to the dip and the file from its calls.
    const bool pngDrawnOnce =
        *formatOfName(file) == FigureFormat::Png && roomForThePressImage(look);
    KeptDrawing drawing(look.area,
                        {pngDrawnOnce ? look.ratio : kPressRatio, look.paper, look.ink, look.font});
    prepareTexts(drawing);
    PlotState state;
    const Outcome failure = runPlotScript(state, drawing.surface());
    // What was drawn is written even after a failed press, as the window would save it.
    const std::optional<QString> writeFailure =
        pngDrawnOnce && !drawing.raster().image().isNull()
            ? saveFigure(file, FigureFormat::Png,
                         Figure{drawing.calls(), look, drawing.raster().image()})
            : save(file, drawing.calls(), look);
    if (writeFailure) {
        static_cast<void>(
            std::fprintf(stderr, "plot-render: %s\n",
                         words(QT_TRANSLATE_NOOP("plot-render", "cannot write %1: %2"),
                               options.file, writeFailure->toStdString())
                             .c_str()));
    }
    if (failure) {
        const FailureSentence sentence = failureSentence(*failure);
        QString line = translations().translate("PressFailure", sentence.sentence);
        if (!sentence.operation.empty()) {
            line = line.arg(QString::fromStdString(sentence.operation),
                            QString::fromStdString(sentence.picture));
        }
        static_cast<void>(
            std::fprintf(stderr, "plot-render: %s\n", line.toLocal8Bit().constData()));
    }
    return failure || writeFailure ? EXIT_FAILURE : EXIT_SUCCESS;
}

// Qt's notes on its surroundings (no runtime folder, a font substituted) are
// no news to whoever renders a file; its failures are.
// A fatal one ends the run here, in its first line and with status 1, where
// Qt's own handler would abort with a core; short of the memory a platform
// maps, that is said instead.
void keepQtFailures(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    if (type == QtFatalMsg && !OutOfMemory::available(kPlatformBytes)) {
        OutOfMemory::end("cannot start");
    }
    const QString line = type == QtFatalMsg ? message.section(QLatin1Char('\n'), 0, 0) : message;
    static_cast<void>(std::fprintf(stderr, "plot-render: %s\n", line.toLocal8Bit().constData()));
    if (type == QtFatalMsg) std::_Exit(EXIT_FAILURE);
}

// Past the file size limit a write fails with "File too large", told and
// ended on as any other failed write; the signal would end the run with a core.
void failWritesPastTheSizeLimit() {
#ifdef SIGXFSZ
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
}

// Qt hands a large image conversion to its global pool and waits for it; a
// pool thread that cannot start leaves it waiting for ever. One thread of a
// known stack, started now or not at all, does every such conversion.
void keepOnePoolThread() {
    QThreadPool::globalInstance()->setStackSize(kPoolStackBytes);
    // Twice the stack: room for its guard page and the thread's own data.
    if (!OutOfMemory::available(2ULL * kPoolStackBytes)) OutOfMemory::end("cannot start");
    keepGlobalPoolAtOneThread();
}

}  // namespace

int main(int argc, char* argv[]) {
    OutOfMemory::speakAs("plot-render");
    OutOfMemory::shareOneHeap();
    OutOfMemory::endInsteadOfAbort();
    failWritesPastTheSizeLimit();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const Parsed parsed = parse(args);
    if (!parsed.options) return parsed.status;
    // No display is needed or looked for, whatever the environment names.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qInstallMessageHandler(keepQtFailures);
    // Qt sees no arguments: every one of them is ours.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    keepOnePoolThread();
    // The figure file's own failures are told in the user's language too.
    Translations installed;
    installed.install();
    // Its platform found, Qt needs no plugin more: PNG is written by its own
    // handler, and it would look through every image plugin first.
    QCoreApplication::setLibraryPaths({});
    return render(*parsed.options);
}
