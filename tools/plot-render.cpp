// SPDX-License-Identifier: MIT
// Runs one press without a screen and writes the figure to a file, PNG, SVG
// or PDF as its extension says.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
#include <QtGlobal>

#include "export/FigureFile.h"
#include "page/DesignArea.h"
#include "plot/PlotScript.h"
#include "raster/KeptDrawing.h"
#include "raster/RasterSurface.h"

namespace {

constexpr int kBadUsage = 2;
constexpr std::string_view kScaleOption = "--scale";
// The picture's area as the form was designed.
constexpr QSize kArea(page::kDesignWidth, page::kDesignHeight);
// SVG and PDF write only the calls a press keeps, which it keeps alike at
// any ratio: it is drawn at a device pixel to the dip.
constexpr double kVectorPressRatio = 1.0;

constexpr const char* kUsage =
    "Usage: plot-render [--scale R] FILE\n"
    "Draws the figure of one press of plotform and writes it to FILE, without a\n"
    "display. The extension of FILE gives the format: .png, .svg or .pdf.\n"
    "\n"
    "  --scale R   device pixels to a dip in a PNG (default 1; 1.5 and other\n"
    "              fractions too); SVG and PDF are drawn as vectors at any size\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when the file is written, 1 when the press or the write\n"
    "failed, 2 for a bad option or an unknown extension.\n";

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
std::optional<double> scaleOf(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

// The largest image the picture draws, for the picture's area.
bool fitsTheImageCap(double scale) {
    const int side = std::max(kArea.width(), kArea.height());
    return std::lround(side * scale) <= RasterSurface::kMaxImageSide;
}

// What is wrong with a ratio, or nothing.
std::optional<std::string> scaleProblem(std::string_view value) {
    const std::optional<double> scale = scaleOf(value);
    if (!scale) return "--scale " + std::string(value) + ": not a positive number";
    if (!fitsTheImageCap(*scale)) {
        return "--scale " + std::string(value) + ": the image would be wider than " +
               std::to_string(RasterSurface::kMaxImageSide) + " pixels";
    }
    return std::nullopt;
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
            static_cast<void>(std::fputs(kUsage, stdout));
            return {std::nullopt, EXIT_SUCCESS};
        } else if (arg == "--version") {
            static_cast<void>(std::puts("plot-render " PLOTFORM_VERSION));
            return {std::nullopt, EXIT_SUCCESS};
        } else if (arg == kScaleOption || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == kScaleOption) {
                if (i + 1 == args.size()) return badUsage("--scale needs a ratio");
                value = args[++i];
            } else {
                value = arg.substr(kScaleOption.size() + 1);
            }
            std::optional<std::string> problem = scaleProblem(value);
            if (problem) return badUsage(*problem);
            options.scale = *scaleOf(value);
        } else {
            return badUsage("unknown option " + std::string(arg));
        }
    }
    if (files.size() != 1) return badUsage("one output file is needed (see --help)");
    options.file = std::string(files.front());
    if (!formatOfName(QString::fromStdString(options.file))) {
        return badUsage(options.file +
                        ": unknown file type; the name must end in .png, .svg or .pdf");
    }
    return {options, EXIT_SUCCESS};
}

// The paper, ink and font a picture takes from the application when it has none of its own.
FigureLook applicationLook(double ratio) {
    const QPalette palette = QGuiApplication::palette();
    return {kArea, ratio, palette.color(QPalette::Base), palette.color(QPalette::Text),
            QGuiApplication::font()};
}

int render(const Options& options) {
    const FigureLook look = applicationLook(options.scale);
    const QString file = QString::fromStdString(options.file);
    const FigureFormat format = *formatOfName(file);
    // A PNG is the press's own image, drawn once at the ratio asked for, as
    // the picture's is at its screen's.
    const bool png = format == FigureFormat::Png;
    KeptDrawing drawing(look.area,
                        {png ? look.ratio : kVectorPressRatio, look.paper, look.ink, look.font});
    PlotState state;
    const Outcome failure = runPlotScript(state, drawing.surface());
    // What was drawn is written even after a failed press, as the window would save it.
    const std::optional<QString> writeFailure = saveFigure(
        file, format, Figure{drawing.calls(), look, png ? drawing.raster().image() : QImage()});
    if (writeFailure) {
        static_cast<void>(std::fprintf(stderr, "plot-render: cannot write %s: %s\n",
                                       options.file.c_str(), writeFailure->toStdString().c_str()));
    }
    if (failure) {
        static_cast<void>(std::fprintf(stderr, "plot-render: %s\n", describe(*failure).c_str()));
    }
    return failure || writeFailure ? EXIT_FAILURE : EXIT_SUCCESS;
}

// Qt's notes on its surroundings (no runtime folder, a font substituted) are
// no news to whoever renders a file; its failures are.
void keepQtFailures(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    static_cast<void>(std::fprintf(stderr, "plot-render: %s\n", message.toLocal8Bit().constData()));
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const Parsed parsed = parse(args);
    if (!parsed.options) return parsed.status;
    // No display is needed or looked for, whatever the environment names.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qInstallMessageHandler(keepQtFailures);
    // Qt sees no arguments: every one of them is ours.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Its platform found, Qt needs no plugin more: PNG is written by its own
    // handler, and it would look through every image plugin first.
    QCoreApplication::setLibraryPaths({});
    return render(*parsed.options);
}
