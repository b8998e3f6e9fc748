// SPDX-License-Identifier: MIT
// What one press costs on each surface, next to the two loops that bound it:
// the figure's arithmetic alone, and that arithmetic writing plain pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "app/PlotForm.h"
#include "bench/AllocationCounter.h"
#include "bench/FigureLimits.h"
#include "bench/NullSurface.h"
#include "bench/PaintCounter.h"
#include "bench/ResidentMemory.h"
#include "plot/PlotScript.h"
#include "surface/FigureDescription.h"
#include "surface/PictureBox.h"
#include "surface/RasterSurface.h"
#include "surface/RecordingSurface.h"

namespace {

// Presses in the resident-memory check, the first one included.
constexpr int kMemoryPresses = 1000;

std::size_t operationsPerPress() {
    PlotState state;
    RecordingSurface recording;
    if (runPlotScript(state, recording)) return 0;
    return recording.calls().size();
}

// Allocations per press and per operation handed to the surface, averaged
// over the timed presses.
class AllocationTally {
  public:
    AllocationTally() : operations_(operationsPerPress()), start_(allocationCount()) {}

    void report(benchmark::State& state) const {
        const auto allocations = static_cast<double>(allocationCount() - start_);
        const auto presses = static_cast<double>(state.iterations());
        state.counters["allocs/press"] = allocations / presses;
        state.counters["allocs/op"] = allocations / (presses * static_cast<double>(operations_));
        state.counters["ops/press"] = static_cast<double>(operations_);
    }

  private:
    std::size_t operations_;
    std::uint64_t start_;
};

// A shown window whose Com1 is pressed and whose Picture1 is then repainted.
class ShownForm {
  public:
    ShownForm() : paints_(picture()) {
        form_.show();
        QCoreApplication::processEvents();
    }

    // One press of Com1, then the repaint it asked for.
    void press() {
        form_.Com1_Click();
        QCoreApplication::sendPostedEvents();
    }

    [[nodiscard]] long paints() const { return paints_.count(); }

  private:
    QWidget* picture() { return form_.findChild<QWidget*>(QStringLiteral("Picture1")); }

    PlotForm form_;
    PaintCounter paints_;
};

// `beforePress` runs ahead of each timed press, inside the timing.
template <class BeforePress>
void pressOn(benchmark::State& state, Surface& surface, BeforePress beforePress) {
    PlotState plot;
    // The first press fills what a surface keeps across presses.
    if (runPlotScript(plot, surface)) {
        state.SkipWithError("the press failed");
        return;
    }
    const AllocationTally tally;
    for (auto _ : state) {
        beforePress();
        if (runPlotScript(plot, surface)) {
            state.SkipWithError("the press failed");
            return;
        }
    }
    tally.report(state);
}

void pressOn(benchmark::State& state, Surface& surface) {
    pressOn(state, surface, [] {});
}

void pressNull(benchmark::State& state) {
    NullSurface surface;
    pressOn(state, surface);
}

void pressRecording(benchmark::State& state) {
    RecordingSurface surface;
    // Each press records afresh, as plot-trace does.
    pressOn(state, surface, [&surface] {
        surface.clear();
    });
}

void pressRaster(benchmark::State& state) {
    RasterSurface surface(QSize(limits::kSide, limits::kSide), 1.0, QColor(Qt::white),
                          QColor(Qt::black), QFont());
    pressOn(state, surface);
    benchmark::DoNotOptimize(surface.image().constBits());
}

void pressWindow(benchmark::State& state) {
    ShownForm form;
    form.press();
    const long paintsBefore = form.paints();
    const AllocationTally tally;
    for (auto _ : state) {
        form.press();
    }
    tally.report(state);
    if (form.paints() - paintsBefore < state.iterations()) {
        state.SkipWithError("Picture1 was not repainted after every press");
    }
}

// Resident memory after the first press of a shown window and its growth
// over the next presses; one iteration is the whole series.
void memoryWindow(benchmark::State& state) {
    for (auto _ : state) {
        ShownForm form;
        form.press();
        const std::uint64_t first = residentKiB();
        for (int i = 1; i < kMemoryPresses; ++i) {
            form.press();
        }
        const std::uint64_t last = residentKiB();
        state.counters["presses"] = kMemoryPresses;
        state.counters["rss_first_KiB"] = static_cast<double>(first);
        state.counters["rss_growth_KiB"] = static_cast<double>(last) - static_cast<double>(first);
    }
}

// The picture's words for one press, as each query of assistive technology makes them.
void describeFigure(benchmark::State& state) {
    PlotState plot;
    RecordingSurface recording;
    if (runPlotScript(plot, recording)) {
        state.SkipWithError("the press failed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(figureText(::describeFigure(recording.calls())));
    }
}

void limitArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        limits::computeFigure();
    }
}

void limitPixels(benchmark::State& state) {
    std::vector<std::uint32_t> buffer(limits::kPixelCount, 0xffffffffu);
    const std::span<std::uint32_t, limits::kPixelCount> pixels(buffer.data(), limits::kPixelCount);
    for (auto _ : state) {
        limits::drawFigure(pixels);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(buffer.data());
}

void registerBenchmarks() {
    benchmark::RegisterBenchmark("Press/Null", pressNull)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Press/Recording", pressRecording)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Press/Raster", pressRaster)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Press/Window", pressWindow)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Limit/Arithmetic", limitArithmetic)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Limit/Pixels", limitPixels)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Describe/Figure", describeFigure)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Memory/Window", memoryWindow)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    // Windows are shown on no screen, so the benchmark runs anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
