// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "surface/RecordingSurface.h"

// What a picture shows, in words, for those who cannot see it: the texts it
// printed, in order and in the form the picture prints them, and how many
// points, lines and circles it drew. Built from the operations the picture
// was handed; knows nothing of how they look on the screen.
struct FigureDescription {
    std::vector<std::string> texts;
    std::size_t points = 0;
    std::size_t lines = 0;
    std::size_t circles = 0;

    [[nodiscard]] bool blank() const {
        return texts.empty() && points == 0 && lines == 0 && circles == 0;
    }
    bool operator==(const FigureDescription&) const = default;
};

[[nodiscard]] FigureDescription describeFigure(std::span<const RecordingSurface::Call> calls);

// The description as one text, a line each:
//   Printed, in order:
//   <each printed text>
//   Also drawn: 10019 points, 34 lines and 2 circles.
// or "The picture is blank." when nothing was drawn.
[[nodiscard]] std::string figureText(const FigureDescription& description);
