// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "plot/FigureCurves.h"
#include "description/FigureDescription.h"

// The curves of the figure as the picture names them, as the program names them.
inline std::vector<NamedCurve> figureCurves() {
    std::vector<NamedCurve> curves;
    curves.reserve(figure::kCurves.size());
    for (const figure::Curve& c : figure::kCurves)
        curves.push_back({c.name, c.shortName, c.offset});
    return curves;
}
