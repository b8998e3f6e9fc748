// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/PlotForm.h"

// The yardsticks of a press: the figure's values computed as a press computes
// them (std::pow, 64-bit sums, narrowing to 32 bits), with nothing of the
// press's machinery around them. Not the program: no fault watch, no surface.
namespace limits {

// One side of the square pixel buffer, as many pixels as the picture has.
inline constexpr int kSide = PlotForm::pixelRect(PlotForm::kPicture1Twips).width();
inline constexpr std::size_t kPixelCount = static_cast<std::size_t>(kSide) * kSide;

// Every value of one press, drawn nowhere.
void computeFigure();

// Every value of one press, each point one pixel of `pixels` (kSide * kSide,
// row by row) written as soon as its value is known, lines and circles by
// integer loops, no text.
void drawFigure(std::span<std::uint32_t, kPixelCount> pixels);

// The same at a whole device pixel ratio: each of those pixels a square of
// `ratio` by `ratio` in `pixels` (kSide * ratio on a side, row by row), the
// device pixels a press inks there, its texts aside.
void drawFigureAt(std::span<std::uint32_t> pixels, int ratio);

}  // namespace limits
