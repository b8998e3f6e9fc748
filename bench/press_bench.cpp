// SPDX-License-Identifier: MIT
// What one press costs on each surface, next to the loops that bound it: the
// figure's arithmetic alone, and that arithmetic writing plain pixels; and
// what showing a press costs at each device pixel ratio, next to a plain
// copy of the picture's rows.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStringList>
// Mouse events through the window, as the platform delivers them.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/PlotForm.h"
#include "bench/AllocationCounter.h"
#include "bench/BareWindow.h"
#include "bench/FigureLimits.h"
#include "bench/NullSurface.h"
#include "bench/PaintCounter.h"
#include "bench/ResidentMemory.h"
#include "description/FigureDescription.h"
#include "picture/PictureBox.h"
#include "plot/PlotScript.h"
#include "raster/RasterSurface.h"
#include "recording/RecordingSurface.h"

namespace {

// Presses in the resident-memory check, the first one included.
constexpr int kMemoryPresses = 1000;
// The device pixel ratios of the offscreen screens (bench/screens.json).
constexpr std::array<int, 4> kRatios = {1, 2, 3, 4};
// Enough rounds of the event loop for a shown window to paint and prepare itself.
constexpr int kSettleRounds = 20;
// Clicks timed per run of Press/Click, each in a window of its own.
constexpr int kFreshWindowClicks = 60;
// Clicks timed per run of Press/ColdClick, each in a process of its own.
constexpr int kFreshProcessClicks = 8;
// What press_bench is given to be the process of one cold click, of the
// program's window or of the bare one.
constexpr std::string_view kColdClickOption = "--one-cold-click";
constexpr std::string_view kColdBareClickOption = "--one-cold-bare-click";
constexpr std::uint32_t kPaper = 0xffffffffu;

std::size_t operationsPerPress() {
    PlotState state;
    RecordingSurface recording;
    if (runPlotScript(state, recording)) return 0;
    return recording.calls().size();
}

// Minor page faults of this process so far: memory mapped on first touch.
std::uint64_t pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_minflt);
}

// Allocations per press and per operation handed to the surface, and page
// faults per press, over the presses counted.
class AllocationTally {
  public:
    AllocationTally() : operations_(operationsPerPress()) {}

    void start() {
        start_ = allocationCount();
        faultsStart_ = pageFaults();
    }
    void stop() {
        allocations_ += allocationCount() - start_;
        faults_ += pageFaults() - faultsStart_;
    }

    void report(benchmark::State& state) const {
        const auto allocations = static_cast<double>(allocations_);
        const auto presses = static_cast<double>(state.iterations());
        state.counters["allocs/press"] = allocations / presses;
        state.counters["allocs/op"] = allocations / (presses * static_cast<double>(operations_));
        state.counters["ops/press"] = static_cast<double>(operations_);
        state.counters["faults/press"] = static_cast<double>(faults_) / presses;
    }

  private:
    std::size_t operations_;
    std::uint64_t start_ = 0;
    std::uint64_t allocations_ = 0;
    std::uint64_t faultsStart_ = 0;
    std::uint64_t faults_ = 0;
};

QScreen* screenAt(double ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

// Shows a window on the screen of that ratio and lets it paint itself and
// settle, as a window on a desktop does before anyone clicks.
template <class Window>
bool showAt(Window& window, double ratio, const std::function<bool()>& settled) {
    QScreen* screen = screenAt(ratio);
    if (screen == nullptr) return false;
    static_cast<void>(window.winId());
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft());
    window.show();
    for (int i = 0; i < kSettleRounds && !settled(); ++i) QCoreApplication::processEvents();
    return window.devicePixelRatioF() == ratio && settled();
}

// A shown window whose Com1 is pressed, and the repaint that asks for.
class ShownForm {
  public:
    explicit ShownForm(double ratio)
        : picture_(*form_.findChild<PictureBox*>(QStringLiteral("Picture1"))),
          com1_(*form_.findChild<QPushButton*>(QStringLiteral("Com1"))),
          paints_(&picture_) {
        // Painted, and its icon set once the first frame was out, as a
        // window is long before anyone reaches for its button.
        shown_ = showAt(form_, ratio, [this] {
            return paints_.count() > 0 && !form_.windowIcon().isNull();
        });
    }

    [[nodiscard]] bool shown() const { return shown_; }

    // One press of Com1 through its handler, then the repaint it asked for, if any.
    void press() {
        form_.Com1_Click();
        QCoreApplication::sendPostedEvents();
    }

    // A click of Com1 as a user makes it: a press and a release of the mouse
    // button over it, through the window's own event handling, then every
    // event that follows until the picture has been repainted and flushed.
    void click() {
        const long before = paints_.count();
        QWindow* window = form_.windowHandle();
        const QPoint at = com1_.mapTo(&form_, com1_.rect().center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        while (paints_.count() == before) QCoreApplication::processEvents();
    }

    [[nodiscard]] PictureBox& picture() { return picture_; }
    [[nodiscard]] long paints() const { return paints_.count(); }

  private:
    PlotForm form_;
    PictureBox& picture_;
    QPushButton& com1_;
    PaintCounter paints_;
    bool shown_ = false;
};

// A shown bare window whose button is clicked as a user clicks it, until its
// child has been repainted in ink and flushed.
class ShownBare {
  public:
    explicit ShownBare(double ratio)
        : child_(*window_.findChild<QWidget*>(QStringLiteral("Picture1"))),
          button_(*window_.findChild<QPushButton*>()),
          paints_(&child_) {
        shown_ = showAt(window_, ratio, [this] {
            return paints_.count() > 0;
        });
    }

    [[nodiscard]] bool shown() const { return shown_; }

    void click() {
        const long before = paints_.count();
        const QPoint at = button_.mapTo(&window_, button_.rect().center());
        QTest::mousePress(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        while (paints_.count() == before) QCoreApplication::processEvents();
    }

  private:
    BareWindow window_;
    QWidget& child_;
    QPushButton& button_;
    PaintCounter paints_;
    bool shown_ = false;
};

// What the process of one cold click tells: its click's time and page faults.
struct ColdClick {
    double microseconds = 0.0;
    double faults = 0.0;

    [[nodiscard]] static std::optional<ColdClick> parse(const QByteArray& line) {
        ColdClick click;
        if (std::sscanf(line.constData(), "click_us=%lf faults=%lf", &click.microseconds,
                        &click.faults) != 2) {
            return std::nullopt;
        }
        return click;
    }
};

// The process of one cold click: shows a window at that ratio, lets it
// settle, clicks its button once and tells how long that took.
template <class Shown>
int oneColdClick(double ratio) {
    Shown form(ratio);
    if (!form.shown()) return EXIT_FAILURE;
    const std::uint64_t faultsBefore = pageFaults();
    const auto start = std::chrono::steady_clock::now();
    form.click();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const std::uint64_t faults = pageFaults() - faultsBefore;
    std::printf("click_us=%.3f faults=%llu\n", took.count(),
                static_cast<unsigned long long>(faults));
    return EXIT_SUCCESS;
}

// `beforePress` runs ahead of each timed press, inside the timing.
template <class BeforePress>
void pressOn(benchmark::State& state, Surface& surface, BeforePress beforePress) {
    PlotState plot;
    // The first press fills what a surface keeps across presses.
    if (runPlotScript(plot, surface)) {
        state.SkipWithError("the press failed");
        return;
    }
    AllocationTally tally;
    tally.start();
    for (auto _ : state) {
        beforePress();
        if (runPlotScript(plot, surface)) {
            state.SkipWithError("the press failed");
            return;
        }
    }
    tally.stop();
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

// Over the figure the first press drew: the same walk, and no pixel changes.
void pressRaster(benchmark::State& state) {
    RasterSurface surface(QSize(limits::kSide, limits::kSide), static_cast<double>(state.range(0)),
                          QColor(Qt::white), QColor(Qt::black), QFont());
    pressOn(state, surface);
    benchmark::DoNotOptimize(surface.image().constBits());
}

// The first press onto a blank surface: all of the figure is drawn, every
// text rendered. Each press has a surface of its own, made outside the timing.
void pressRasterFirst(benchmark::State& state) {
    const auto ratio = static_cast<double>(state.range(0));
    std::optional<RasterSurface> surface;
    for (auto _ : state) {
        state.PauseTiming();
        surface.reset();
        surface.emplace(QSize(limits::kSide, limits::kSide), ratio, QColor(Qt::white),
                        QColor(Qt::black), QFont());
        PlotState plot;
        state.ResumeTiming();
        if (runPlotScript(plot, *surface)) {
            state.SkipWithError("the press failed");
            return;
        }
    }
}

// The first click of Com1 in a window shown and settled, onto its blank
// picture: the button's press and release, the whole figure drawn, the
// picture repainted and flushed. Each click has a window of its own, made
// and shown outside the timing.
void pressClick(benchmark::State& state) {
    const auto ratio = static_cast<double>(state.range(0));
    std::unique_ptr<ShownForm> form;
    AllocationTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        form = std::make_unique<ShownForm>(ratio);
        if (!form->shown()) {
            state.SkipWithError("the window could not be shown at this ratio");
            return;
        }
        tally.start();
        state.ResumeTiming();
        form->click();
        tally.stop();
    }
    tally.report(state);
}

// The first click of the first window of a process that has done nothing
// else, as the program's own first click is: what Press/Click finds warm
// from earlier windows (the heap, the picture's and the calls' memory, the
// code) is met here for the first time. One iteration is one process,
// started outside the timing; it times its click itself and says so on a
// line of its own.
void coldClick(benchmark::State& state, std::string_view option) {
    const QString ratio = QString::number(state.range(0));
    double faults = 0.0;
    for (auto _ : state) {
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size())), ratio});
        std::optional<ColdClick> click;
        if (child.waitForFinished(-1) && child.exitCode() == 0) {
            click = ColdClick::parse(child.readAllStandardOutput());
        }
        if (!click) {
            state.SkipWithError("the process of the click failed");
            return;
        }
        state.SetIterationTime(click->microseconds / 1e6);
        faults += click->faults;
    }
    state.counters["faults/press"] = faults / static_cast<double>(state.iterations());
}

void pressColdClick(benchmark::State& state) {
    coldClick(state, kColdClickOption);
}

// The yardstick of a cold click: the bare window's, in a process of its own.
void clickColdBare(benchmark::State& state) {
    coldClick(state, kColdBareClickOption);
}

// The yardstick of a click: the same click of the bare window's button,
// until its child has been repainted in ink and flushed.
void clickBare(benchmark::State& state) {
    const auto ratio = static_cast<double>(state.range(0));
    std::unique_ptr<ShownBare> window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        window = std::make_unique<ShownBare>(ratio);
        if (!window->shown()) {
            state.SkipWithError("the window could not be shown at this ratio");
            return;
        }
        state.ResumeTiming();
        window->click();
    }
}

// A press over the figure already shown, through the handler: nothing
// changes and the picture is not repainted.
void pressClickAgain(benchmark::State& state) {
    ShownForm form(static_cast<double>(state.range(0)));
    if (!form.shown()) {
        state.SkipWithError("the window could not be shown at this ratio");
        return;
    }
    form.click();
    const long paintsBefore = form.paints();
    AllocationTally tally;
    tally.start();
    for (auto _ : state) {
        form.press();
    }
    tally.stop();
    tally.report(state);
    if (form.paints() != paintsBefore) {
        state.SkipWithError("Picture1 was repainted though nothing changed");
    }
}

// The whole picture copied to the window, with the figure on it.
void repaintPicture(benchmark::State& state) {
    ShownForm form(static_cast<double>(state.range(0)));
    if (!form.shown()) {
        state.SkipWithError("the window could not be shown at this ratio");
        return;
    }
    form.press();
    const long paintsBefore = form.paints();
    for (auto _ : state) {
        form.picture().repaint();
    }
    if (form.paints() - paintsBefore < state.iterations()) {
        state.SkipWithError("Picture1 was not repainted every time");
    }
}

// The yardstick of a repaint: the picture's rows copied with memcpy into an
// image of the window's size, where the picture stands in it.
void copyRows(benchmark::State& state) {
    const auto ratio = static_cast<int>(state.range(0));
    const QRect picture = PlotForm::pixelRect(PlotForm::kPicture1Twips);
    const int client = PlotForm::twipsToPixels(PlotForm::kClientHeightTwips);
    QImage source(picture.width() * ratio, picture.height() * ratio, QImage::Format_RGB32);
    source.fill(kPaper);
    QImage window(client * ratio, client * ratio, QImage::Format_RGB32);
    window.fill(kPaper);
    const auto rowBytes = static_cast<std::size_t>(source.bytesPerLine());
    for (auto _ : state) {
        for (int y = 0; y < source.height(); ++y) {
            std::memcpy(window.scanLine(picture.y() * ratio + y) + picture.x() * ratio * 4,
                        source.constScanLine(y), rowBytes);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(window.constBits());
}

// Resident memory after the first press of a shown window and its growth
// over the next presses; one iteration is the whole series.
void memoryWindow(benchmark::State& state) {
    for (auto _ : state) {
        ShownForm form(1.0);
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

// Resident memory of the bare window, shown and clicked once.
void memoryBare(benchmark::State& state) {
    for (auto _ : state) {
        BareWindow window;
        int rounds = 0;
        showAt(window, 1.0, [&rounds] {
            return ++rounds > kSettleRounds / 2;
        });
        window.findChild<QPushButton*>()->click();
        QCoreApplication::sendPostedEvents();
        state.counters["rss_KiB"] = static_cast<double>(residentKiB());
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
    const std::vector<NamedCurve> curves = PlotForm::figureCurves();
    for (auto _ : state) {
        benchmark::DoNotOptimize(figureText(::describeFigure(recording.calls(), curves)));
    }
}

void limitArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        limits::computeFigure();
    }
}

// At ratio 1 the plain pixel loop; at the others the same, each pixel the
// square of device pixels a press inks there.
void limitPixels(benchmark::State& state) {
    const auto ratio = static_cast<int>(state.range(0));
    const auto side = static_cast<std::size_t>(limits::kSide) * static_cast<std::size_t>(ratio);
    std::vector<std::uint32_t> buffer(side * side, kPaper);
    if (ratio == 1) {
        const std::span<std::uint32_t, limits::kPixelCount> pixels(buffer.data(),
                                                                   limits::kPixelCount);
        for (auto _ : state) {
            limits::drawFigure(pixels);
            benchmark::ClobberMemory();
        }
    } else {
        for (auto _ : state) {
            limits::drawFigureAt(buffer, ratio);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(buffer.data());
}

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("Press/Null", pressNull)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("Press/Recording", pressRecording)->Unit(benchmark::kMicrosecond);
    for (const int ratio : kRatios) {
        RegisterBenchmark("Press/Raster", pressRaster)->Arg(ratio)->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Press/RasterFirst", pressRasterFirst)
            ->Arg(ratio)
            ->Unit(benchmark::kMicrosecond);
        // Each click needs a new window, made and shown outside the timing in
        // far longer than the click: a fixed count keeps the run short.
        RegisterBenchmark("Press/Click", pressClick)
            ->Arg(ratio)
            ->Iterations(kFreshWindowClicks)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Press/ColdClick", pressColdClick)
            ->Arg(ratio)
            ->Iterations(kFreshProcessClicks)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Click/ColdBare", clickColdBare)
            ->Arg(ratio)
            ->Iterations(kFreshProcessClicks)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Click/Bare", clickBare)
            ->Arg(ratio)
            ->Iterations(kFreshWindowClicks)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Press/Again", pressClickAgain)
            ->Arg(ratio)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Repaint/Picture", repaintPicture)
            ->Arg(ratio)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Copy/Rows", copyRows)->Arg(ratio)->Unit(benchmark::kMicrosecond);
        RegisterBenchmark("Limit/Pixels", limitPixels)->Arg(ratio)->Unit(benchmark::kMicrosecond);
    }
    RegisterBenchmark("Limit/Arithmetic", limitArithmetic)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("Describe/Figure", describeFigure)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("Memory/Window", memoryWindow)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("Memory/Bare", memoryBare)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    // Windows are shown on no screen but offscreen ones of four ratios, so the benchmark runs
    // anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PLOTFORM_BENCH_SCREENS);
    qputenv("QT_SCREEN_SCALE_FACTORS", "ratio-1=1;ratio-2=2;ratio-3=3;ratio-4=4");
    QApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == kColdClickOption) {
        return oneColdClick<ShownForm>(std::atof(argv[2]));
    }
    if (argc == 3 && std::string_view(argv[1]) == kColdBareClickOption) {
        return oneColdClick<ShownBare>(std::atof(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
