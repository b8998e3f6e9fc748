// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

#include "drawing/PrintItem.h"

// The result of one drawing operation; a failed one must not go unnoticed.
// NoMemory is a failure too: the surface has no memory to draw into.
enum class [[nodiscard]] Status : std::uint8_t{Ok, Failed, NoMemory};

// What a picture offers the plot script. After Scale every point is in user
// coordinates: (x1, y1) is the upper-left corner of the drawing area and
// (x2, y2) the lower-right one. Colours, fonts and line widths are the
// surface's own; the script never chooses them.
class Surface {
  public:
    virtual ~Surface() = default;

    [[nodiscard]] virtual Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                       std::int16_t y2) = 0;
    [[nodiscard]] virtual Status Line(float x1, float y1, float x2, float y2) = 0;
    // A point at (x, y); the current position moves there.
    [[nodiscard]] virtual Status PSet(float x, float y) = 0;
    // A full circle; the current position is left at its centre.
    [[nodiscard]] virtual Status Circle(float x, float y, float radius) = 0;
    // Writes the items one after another from the current position, joined by
    // one space, then ends the line.
    [[nodiscard]] virtual Status Print(std::span<const PrintItem> items) = 0;

  protected:
    Surface() = default;
    Surface(const Surface&) = default;
    Surface& operator=(const Surface&) = default;
};
