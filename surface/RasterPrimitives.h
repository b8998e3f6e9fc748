// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The integer walks that turn a segment or a circle into pixels. `put(x, y)`
// receives every pixel of the walk, inside the target or not; the caller
// decides what lies inside. Shared by the picture and the benchmark's limit.
namespace raster {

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

}  // namespace raster
