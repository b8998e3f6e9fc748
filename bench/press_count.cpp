// SPDX-License-Identifier: MIT
// One kind of press, or one of its limits, run where an instruction counter
// can count it alone: once to warm what it keeps, then COUNT times inside
// countedRuns(), which callgrind counts by itself with
//   valgrind --tool=callgrind --toggle-collect=countedRuns press_count WHAT [COUNT]
// WHAT is null, arithmetic, pixels or raster/R (R a device pixel ratio).
// Counted instructions do not move with the machine's load as time does.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QSize>

#include "bench/FigureLimits.h"
#include "bench/NullSurface.h"
#include "plot/PlotScript.h"
#include "raster/RasterSurface.h"

namespace {

constexpr int kDefaultCount = 10;
constexpr std::uint32_t kPaper = 0xffffffffu;
constexpr std::string_view kRasterPrefix = "raster/";

// Not inlined, so that the counter finds it by its name.
[[gnu::noinline]] void countedRuns(const std::function<void()>& work, int count) {
    for (int i = 0; i < count; ++i) work();
}

bool press(Surface& surface) {
    PlotState state;
    return !runPlotScript(state, surface);
}

int measure(const std::function<void()>& work, int count) {
    work();
    countedRuns(work, count);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: press_count null|arithmetic|pixels|raster/R [COUNT]\n", stderr);
        return 2;
    }
    const std::string what = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : kDefaultCount;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    const QGuiApplication app(qtArgc, argv);
    bool failed = false;
    if (what == "null") {
        NullSurface surface;
        return measure(
                   [&] {
                       failed |= !press(surface);
                   },
                   count) +
               (failed ? 1 : 0);
    }
    if (what == "arithmetic") return measure(limits::computeFigure, count);
    if (what == "pixels") {
        std::vector<std::uint32_t> buffer(limits::kPixelCount, kPaper);
        const std::span<std::uint32_t, limits::kPixelCount> pixels(buffer.data(),
                                                                   limits::kPixelCount);
        return measure(
            [pixels] {
                limits::drawFigure(pixels);
            },
            count);
    }
    if (what.starts_with(kRasterPrefix)) {
        const double ratio = std::atof(what.c_str() + kRasterPrefix.size());
        RasterSurface surface(QSize(limits::kSide, limits::kSide), ratio, QColor(Qt::white),
                              QColor(Qt::black), QFont());
        return measure(
                   [&] {
                       failed |= !press(surface);
                   },
                   count) +
               (failed ? 1 : 0);
    }
    std::fprintf(stderr, "press_count: unknown work %s\n", what.c_str());
    return 2;
}
