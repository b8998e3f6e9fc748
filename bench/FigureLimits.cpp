// SPDX-License-Identifier: MIT
#include "bench/FigureLimits.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "pixels/PixelPrimitives.h"

namespace limits {

namespace {

constexpr double kFine = 0.001;
constexpr double kHatch = 0.1;
constexpr float kTickEnd = 0.1f;
constexpr double kTickOtherEnd = -0.1;
constexpr float kMarkRadius = 0.05f;
constexpr double kLabelDrop = 0.3;
constexpr std::uint32_t kInk = 0xff000000u;
// Pixels per user unit: x = -3 falls on column 0 and x = 3 on column kSide - 1.
constexpr double kPixelsPerUnit = (kSide - 1) / 6.0;

float narrow(double v) {
    return static_cast<float>(v);
}

double cube(double x) {
    return std::pow(x, 3.0);
}

double upperCircle(double x) {
    // Needs x within -1 to 1: beyond that the base is negative and the power is NaN. The loops
    // that call this start at -1 or 0 and stop once x passes 1.
    return std::pow(1.0 - std::pow(x, 2.0), 0.5);
}

float thousandths(double v) {
    // Rounds to the nearest thousandth by way of an integer, so that two values rounding to the
    // same count of thousandths become the same float: 0.56356 and 0.56367 both turn into 0.564.
    return narrow(static_cast<double>(static_cast<std::int32_t>(std::lrint(v * 1000.0))) / 1000.0);
}

// Walks the figure as a press does, handing each point, line and circle to the sink.
template <class Sink>
void walkFigure(Sink& sink) {
    sink.line(-3.0f, 0.0f, 3.0f, 0.0f);
    sink.line(0.0f, -3.0f, 0.0f, 3.0f);
    for (double x = -3.0; !(x > 3.0); x = 1.0 + x) {
        sink.point(narrow(x), 0.0f);
        sink.line(narrow(x), narrow(kTickOtherEnd), narrow(x), kTickEnd);
        sink.point(0.0f, narrow(x));
        sink.line(narrow(kTickOtherEnd), narrow(x), kTickEnd, narrow(x));
    }
    // The step is added up, and 0.001 has no exact binary form, so x carries a small growing
    // error. Working x out from an index instead would give slightly different values from those
    // of the running sum. Much of this curve lies outside the area, as at x = -3 with y = 27; the
    // sink has to cope with that.
    for (double x = -3.0; !(x > 3.0); x = kFine + x) {
        sink.point(narrow(x), narrow(cube(x) * -1.0));
    }
    for (double x = -1.0; !(x > 1.0); x = kFine + x) {
        const float z = narrow(upperCircle(x));
        sink.point(narrow(x), z);
        sink.point(narrow(x), narrow(static_cast<double>(z) * -1.0));
    }
    for (double x = -1.0; !(x > 1.0); x = kFine + x) {
        const float y = thousandths(cube(x) * -1.0);
        const float z = thousandths(upperCircle(x));
        // Exact equality works only because both sides went through thousandths(). At x = -0.826,
        // y is 0.56356 and z is 0.56367, both 0.564, so the upper half matches; at -0.825 they are
        // 0.562 and 0.565 and do not. Near x = 0.826 the lower half matches, with y = -0.564.
        if (narrow(static_cast<double>(z) * -1.0) == y || y == z) {
            sink.point(narrow(x), y);
            sink.circle(narrow(x), y, kMarkRadius);
            sink.point(narrow(x), narrow(static_cast<double>(y) - kLabelDrop));
        }
    }
    for (double x = -1.0; !(x > 0.0); x = kHatch + x) {
        const float y = narrow(cube(x) * -1.0);
        const float z = narrow(upperCircle(x));
        // Hatches only where the curve runs below the upper half circle: at x = -0.9, y = 0.729
        // exceeds z = 0.436 and nothing is drawn; at -0.8, 0.512 is under 0.6 and the line is.
        if (y < z) sink.line(narrow(x), z, narrow(x), y);
    }
    for (double x = 0.0; !(x > 1.0); x = kHatch + x) {
        const float y = narrow(cube(x) * -1.0);
        const float z = narrow(upperCircle(x) * -1.0);
        // The mirrored case, against the lower half circle; here too the line runs from the higher
        // end to the lower.
        if (y > z) sink.line(narrow(x), y, narrow(x), z);
    }
}

// Keeps every value alive and nothing else.
struct ValueSink {
    void point(float x, float y) {
        // Without this the compiler could drop the computation, as nothing else uses the result.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    void line(float x1, float y1, float x2, float y2) {
        point(x1, y1);
        point(x2, y2);
    }
    void circle(float x, float y, float radius) {
        point(x, y);
        benchmark::DoNotOptimize(radius);
    }
};

// Where each point, line and circle falls: Bresenham lines and midpoint
// circles. `Put` receives the column and row of every pixel inside the area.
template <class Put>
struct PixelWalk {
    Put put;

    static int column(float x) { return static_cast<int>(std::lrint((x + 3.0) * kPixelsPerUnit)); }
    // Rows grow downwards while y grows upwards, hence the subtraction: with kSide at 369, y = 3
    // is row 0, y = 0 row 184 and y = -3 row 368.
    static int row(float y) { return static_cast<int>(std::lrint((3.0 - y) * kPixelsPerUnit)); }

    void at(int c, int r) {
        // A negative value turns into a huge unsigned one, so one comparison per axis checks both
        // bounds. Lines, circles and points all pass through here, which keeps Put's indices
        // inside the buffer.
        if (static_cast<unsigned>(c) < kSide && static_cast<unsigned>(r) < kSide) {
            put(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
        }
    }
    void point(float x, float y) { at(column(x), row(y)); }
    void line(float x1, float y1, float x2, float y2) {
        pixels::walkLine(column(x1), row(y1), column(x2), row(y2), [this](int c, int r) {
            at(c, r);
        });
    }
    void circle(float x, float y, float radius) {
        // The radius is rounded to whole pixels on its own: 0.05 units are 3.07 pixels, so 3.
        pixels::walkCircle(column(x), row(y), static_cast<int>(std::lrint(radius * kPixelsPerUnit)),
                           [this](int c, int r) {
                               at(c, r);
                           });
    }
};

template <class Put>
PixelWalk<Put> pixelWalk(Put put) {
    return PixelWalk<Put>{put};
}

// Fills the square of device pixels of one pixel of the walk.
struct SquareFill {
    std::uint32_t* pixels;
    std::size_t ratio;
    // Counted in pixels, not bytes: the device pixels from one row to the next.
    std::size_t stride;

    void operator()(std::size_t column, std::size_t row) const {
        // Top left device pixel of the square. At ratio 2 and stride 738, column 1 of row 1 starts
        // at 1 * 2 * 738 + 2 = 1478.
        std::uint32_t* first = pixels + row * ratio * stride + column * ratio;
        for (std::size_t y = 0; y < ratio; ++y, first += stride) {
            for (std::size_t x = 0; x < ratio; ++x) first[x] = kInk;
        }
    }
};

}  // namespace

void computeFigure() {
    ValueSink sink;
    walkFigure(sink);
}

void drawFigure(std::span<std::uint32_t, kPixelCount> pixels) {
    auto sink = pixelWalk([pixels](std::size_t column, std::size_t row) {
        pixels[row * kSide + column] = kInk;
    });
    walkFigure(sink);
}

void drawFigureAt(std::span<std::uint32_t> pixels, int ratio) {
    const auto side = static_cast<std::size_t>(kSide) * static_cast<std::size_t>(ratio);
    // A ratio below 1 or a buffer too small leaves the pixels untouched, with no error reported.
    // The ratio is tested first, since a negative one makes `side` meaningless. A larger buffer is
    // accepted and its tail left alone.
    if (ratio < 1 || pixels.size() < side * side) return;
    auto sink = pixelWalk(SquareFill{pixels.data(), static_cast<std::size_t>(ratio), side});
    walkFigure(sink);
}

}  // namespace limits
