// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

// The curves the script traces, named, each by an equation that is zero on
// it, so that words about the figure can tell them; the names are written as
// they are said, for a voice reads symbols by their names. Draws and checks nothing.
// The names are marked for the translation tool (Qt's own definition, without Qt):
// the words about the figure look them up in the listener's language.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace figure {

struct Curve {
    std::string_view name;
    std::string_view shortName;
    double (*offset)(double x, double y);
};

inline constexpr std::array<Curve, 2> kCurves{{
    {QT_TRANSLATE_NOOP("FigureCurves", "Cubic y = minus x cubed"),
     QT_TRANSLATE_NOOP("FigureCurves", "the cubic"),
     [](double x, double y) {
         return y + x * x * x;
     }},
    {QT_TRANSLATE_NOOP("FigureCurves", "Unit circle x squared + y squared = 1"),
     QT_TRANSLATE_NOOP("FigureCurves", "the circle"),
     [](double x, double y) {
         return x * x + y * y - 1;
     }},
}};

}  // namespace figure
