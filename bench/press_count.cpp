// SPDX-License-Identifier: MIT
// One kind of press, or one of its limits, run where an instruction counter
// can count it alone: once to warm what it keeps, then COUNT times inside
// countedRuns(), which callgrind counts by itself with
//   valgrind --tool=callgrind '--toggle-collect=*countedRuns*' press_count WHAT [COUNT]
// WHAT is null, arithmetic, pixels/R or raster/R (R a device pixel ratio).
// Counted instructions do not move with the machine's load as time does.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <system_error>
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
constexpr std::string_view kPixelsPrefix = "pixels/";

// Not inlined, so that the counter finds it by its name.
[[gnu::noinline]] void countedRuns(const std::function<void()>& work, int count) {
    for (int i = 0; i < count; ++i) work();
}

// Warms the work once, then runs it `count` times where it is counted.
int measure(const std::function<void()>& work, int count) {
    work();
    countedRuns(work, count);
    return EXIT_SUCCESS;
}

// The number at the start of `text`, or `otherwise` where there is none.
template <class Number>
Number numberIn(std::string_view text, Number otherwise) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end != text.data() ? value : otherwise;
}

// Presses on the surface, over the figure the first press drew.
int pressOn(Surface& surface, int count) {
    bool failed = false;
    measure(
        [&surface, &failed] {
            PlotState state;
            failed |= static_cast<bool>(runPlotScript(state, surface));
        },
        count);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

// The pixel limit at a whole ratio.
int drawPixels(int ratio, int count) {
    const auto side = static_cast<std::size_t>(limits::kSide) * static_cast<std::size_t>(ratio);
    std::vector<std::uint32_t> buffer(side * side, kPaper);
    if (ratio == 1) {
        const std::span<std::uint32_t, limits::kPixelCount> pixels(buffer.data(),
                                                                   limits::kPixelCount);
        return measure(
            [pixels] {
                limits::drawFigure(pixels);
            },
            count);
    }
    return measure(
        [&buffer, ratio] {
            limits::drawFigureAt(buffer, ratio);
        },
        count);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        static_cast<void>(
            std::fputs("usage: press_count null|arithmetic|pixels/R|raster/R [COUNT]\n", stderr));
        return 2;
    }
    const std::string_view what = argv[1];
    const int count = argc > 2 ? numberIn(argv[2], kDefaultCount) : kDefaultCount;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    const QGuiApplication app(qtArgc, argv);
    if (what == "null") {
        NullSurface surface;
        return pressOn(surface, count);
    }
    if (what == "arithmetic") return measure(limits::computeFigure, count);
    if (what.starts_with(kPixelsPrefix)) {
        const int ratio = numberIn(what.substr(kPixelsPrefix.size()), 0);
        if (ratio >= 1) return drawPixels(ratio, count);
    }
    if (what.starts_with(kRasterPrefix)) {
        const double ratio = numberIn(what.substr(kRasterPrefix.size()), 1.0);
        RasterSurface surface(QSize(limits::kSide, limits::kSide), ratio, QColor(Qt::white),
                              QColor(Qt::black), QFont());
        return pressOn(surface, count);
    }
    static_cast<void>(std::fprintf(stderr, "press_count: unknown work %.*s\n",
                                   static_cast<int>(what.size()), what.data()));
    return 2;
}
