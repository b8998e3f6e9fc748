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
#include "startup/Translations.h"

namespace {

constexpr int kBadUsage = 2;
constexpr std::string_view kScaleOption = "--scale";
// The picture's area as the form was designed.
constexpr QSize kArea(page::kDesignWidth, page::kDesignHeight);
// The press is drawn at a device pixel to the dip: only the calls it keeps
// are written, drawn again at the ratio asked for.
constexpr double kPressRatio = 1.0;

// Its words in the user's language, chosen before Qt starts: the command line
// is answered first.
constexpr const char* kContext = "plot-render";

const Translations& words() {
    static const Translations translations;
    return translations;
}

QString said(const char* source) {
    return words().translate(kContext, source);
}

std::string saidLocal(const char* source) {
    return said(source).toLocal8Bit().toStdString();
}

constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("plot-render",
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
                      "failed, 2 for a bad option or an unknown extension.\n");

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
    const QString given = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    if (!scale) {
        return said(QT_TRANSLATE_NOOP("plot-render", "--scale %1: not a positive number"))
            .arg(given)
            .toLocal8Bit()
            .toStdString();
    }
    if (!fitsTheImageCap(*scale)) {
        return said(QT_TRANSLATE_NOOP("plot-render",
                                      "--scale %1: the image would be wider than %2 pixels"))
            .arg(given)
            .arg(RasterSurface::kMaxImageSide)
            .toLocal8Bit()
            .toStdString();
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
            static_cast<void>(std::fputs(saidLocal(kUsage).c_str(), stdout));
            return {std::nullopt, EXIT_SUCCESS};
        } else if (arg == "--version") {
            static_cast<void>(std::puts("plot-render " PLOTFORM_VERSION));
            return {std::nullopt, EXIT_SUCCESS};
        } else if (arg == kScaleOption || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == kScaleOption) {
                if (i + 1 == args.size()) {
                    return badUsage(
                        saidLocal(QT_TRANSLATE_NOOP("plot-render", "--scale needs a ratio")));
                }
                value = args[++i];
            } else {
                value = arg.substr(kScaleOption.size() + 1);
            }
            std::optional<std::string> problem = scaleProblem(value);
            if (problem) return badUsage(*problem);
            options.scale = *scaleOf(value);
        } else {
            return badUsage(
                said(QT_TRANSLATE_NOOP("plot-render", "unknown option %1"))
                    .arg(QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size())))
                    .toLocal8Bit()
                    .toStdString());
        }
    }
    if (files.size() != 1) {
        return badUsage(
            saidLocal(QT_TRANSLATE_NOOP("plot-render", "one output file is needed (see --help)")));
    }
    options.file = std::string(files.front());
    if (!formatOfName(QString::fromStdString(options.file))) {
        return badUsage(said(QT_TRANSLATE_NOOP(
                                 "plot-render",
                                 "%1: unknown file type; the name must end in .png, .svg or .pdf"))
                            .arg(QString::fromStdString(options.file))
                            .toLocal8Bit()
                            .toStdString());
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
    KeptDrawing drawing(look.area, {kPressRatio, look.paper, look.ink, look.font});
    PlotState state;
    const Outcome failure = runPlotScript(state, drawing.surface());
    const QString file = QString::fromStdString(options.file);
    // What was drawn is written even after a failed press, as the window would save it.
    const std::optional<QString> writeFailure =
        saveFigure(file, *formatOfName(file), Figure{drawing.calls(), look, QImage()});
    if (writeFailure) {
        const QString line =
            said(QT_TRANSLATE_NOOP("plot-render", "cannot write %1: %2")).arg(file, *writeFailure);
        static_cast<void>(
            std::fprintf(stderr, "plot-render: %s\n", line.toLocal8Bit().constData()));
    }
    if (failure) {
        const FailureSentence sentence = failureSentence(*failure);
        QString line = words().translate("PressFailure", sentence.sentence);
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
    // The figure file's own failures are told in the user's language too.
    Translations translations;
    translations.install();
    return render(*parsed.options);
}
