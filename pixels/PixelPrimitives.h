// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The integer walks that turn a segment or a circle into pixels. `put(x, y)`
// receives every pixel of the walk, inside the target or not; the caller
// decides what lies inside. Shared by the picture and the benchmark's limit.
namespace pixels {

// 32-bit pixels row by row, as a QImage of Format_RGB32 keeps them.
struct PixelRows {
    std::uint32_t* bits;
    std::ptrdiff_t stride;  // pixels from one row to the next
    int width;
    int height;

    [[nodiscard]] bool contains(int x, int y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    [[nodiscard]] std::uint32_t& at(int x, int y) const { return bits[y * stride + x]; }
};

// The rectangle a segment is clipped to, in the walk's own coordinates.
struct ClipBox {
    double xmin, ymin, xmax, ymax;
};

// Cuts the segment to the box (Cohen-Sutherland, which puts a cut end exactly
// on the edge); false when nothing of it is left.
[[nodiscard]] bool clipSegment(double& x1, double& y1, double& x2, double& y2, ClipBox box);

// Bresenham from (x, y) to (xEnd, yEnd), both ends included.
template <class Put>
void walkLine(int x, int y, int xEnd, int yEnd, Put&& put) {
    const int dx = std::abs(xEnd - x);
    const int dy = -std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1;
    const int sy = y < yEnd ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(x, y);
        if (x == xEnd && y == yEnd) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// How many device pixels wide every line is, and how many on a side every
// point, at a device pixel ratio: the whole number nearest the ratio (halves
// up), at least one. A whole number keeps every mark crisp and every mark the
// same; the nearest keeps its weight near one dip.
[[nodiscard]] inline int penWidth(double ratio) {
    return ratio <= 1.0 ? 1 : static_cast<int>(std::floor(ratio + 0.5));
}

// The first device pixel of a pen `width` pixels wide centred on dip
// coordinate `dip` (a dip's centre is a whole number). At a whole ratio with
// its own pen width, dip i begins at pixel i * ratio.
[[nodiscard]] inline int penStart(double dip, double ratio, int width) {
    return static_cast<int>(std::floor((dip + 0.5) * ratio - 0.5 * width + 0.5));
}

// A whole-numbered coordinate as an index from `low` to `high`, however far
// outside it lies; a circle's reach may pass what an int holds.
[[nodiscard]] inline int indexWithin(double v, int low, int high) {
    if (!(v > low)) return low;
    return v < high ? static_cast<int>(v) : high;
}

// The pixels whose centres lie from `inner` to less than `outer` from
// (cx, cy), in pixel units where pixel (x, y) spans [x, x + 1), within
// columns [0, width) and rows [0, height): a ring of even width whatever its
// direction. Each row is tried only near where it crosses the ring.
template <class Put>
void walkRing(double cx, double cy, double inner, double outer, int width, int height, Put&& put) {
    const double innerSquared = inner > 0.0 ? inner * inner : 0.0;
    const double outerSquared = outer * outer;
    auto within = [&](int x, double dySquared) {
        const double dx = x + 0.5 - cx;
        const double d = dx * dx + dySquared;
        return d >= innerSquared && d < outerSquared;
    };
    // Tries the columns from `from` to `to` (whole pixels round the span), inside the clip.
    auto tryColumns = [&](double from, double to, int y, double dySquared) {
        const int first = indexWithin(std::floor(from) - 1.0, 0, width);
        const int last = indexWithin(std::ceil(to) + 1.0, -1, width - 1);
        for (int x = first; x <= last; ++x) {
            if (within(x, dySquared)) put(x, y);
        }
    };
    const int top = indexWithin(std::floor(cy - outer), 0, height);
    const int bottom = indexWithin(std::ceil(cy + outer), -1, height - 1);
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - cy;
        const double dySquared = dy * dy;
        if (dySquared >= outerSquared) continue;
        const double outerReach = std::sqrt(outerSquared - dySquared);
        const double innerReach =
            dySquared < innerSquared ? std::sqrt(innerSquared - dySquared) : 0.0;
        if (innerReach <= 1.0) {
            // Near the top and bottom the ring's two spans meet.
            tryColumns(cx - outerReach - 0.5, cx + outerReach - 0.5, y, dySquared);
        } else {
            tryColumns(cx - outerReach - 0.5, cx - innerReach - 0.5, y, dySquared);
            tryColumns(cx + innerReach - 0.5, cx + outerReach - 0.5, y, dySquared);
        }
    }
}

// Midpoint circle round (cx, cy), all eight octants.
template <class Put>
void walkCircle(int cx, int cy, int radius, Put&& put) {
    int px = radius;
    int py = 0;
    int err = 1 - radius;
    while (px >= py) {
        put(cx + px, cy + py);
        put(cx + py, cy + px);
        put(cx - py, cy + px);
        put(cx - px, cy + py);
        put(cx - px, cy - py);
        put(cx - py, cy - px);
        put(cx + py, cy - px);
        put(cx + px, cy - py);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
}

}  // namespace pixels
