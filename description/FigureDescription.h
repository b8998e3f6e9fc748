// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recording/RecordingSurface.h"

// A curve the picture can name when the points it was handed lie on it:
// `offset` is zero on the curve.
struct NamedCurve {
    std::string_view name;       // "Cubic y = minus x cubed"
    std::string_view shortName;  // "the cubic"
    double (*offset)(double x, double y);
};

// What a picture shows, part by part, for those who cannot see it. Built
// from the operations the picture was handed, by their shape alone: lines on
// the axes, ticks across them and the labels printed at them, rows of points
// on the named curves, small circles with the lines printed beside them,
// vertical strokes. Texts stay exactly as printed. Knows nothing of how the
// parts look on the screen, nor of what drew them.
struct FigureDescription {
    // What a part tells of. The program tells parts apart by their kind; the
    // titles are words for the listener.
    enum class Kind {
        Coordinates,     // the frame of the picture's coordinates
        Axis,            // "the x axis"
        TicksAndLabels,  // "ticks and labels on the x axis"
        Curve,           // "the cubic": points on a named curve
        Points,          // points on no named curve
        Crossing,        // a mark on two curves or more, and the lines printed beside it
        Circle,          // a mark on fewer
        Hatching,
        Line,
        Text,
    };
    struct Part {
        Kind kind;
        std::string title;                 // "the x axis", "the cubic", "a crossing"
        std::string line;                  // the whole part, in one line
        std::vector<std::string> printed;  // the texts printed with it, as printed
        std::array<float, 2> at{};         // a mark's centre, x and y
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts;

    [[nodiscard]] bool blank() const { return parts.empty(); }
    bool operator==(const FigureDescription&) const = default;
};

// Points on none of `curves` are told as points on no named curve.
[[nodiscard]] FigureDescription describeFigure(std::span<const RecordingSurface::Call> calls,
                                               std::span<const NamedCurve> curves);

// The parts, a line each, or "The picture is blank." when nothing was drawn.
[[nodiscard]] std::string figureText(const FigureDescription& description);
// In one short sentence, what the lines are about:
//   "The picture shows the x axis, ... and the hatching, a line each in its text."
[[nodiscard]] std::string figureSummary(const FigureDescription& description);
