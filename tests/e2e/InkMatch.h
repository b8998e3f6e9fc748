// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include <QImage>
#include <QRect>

// Whether two images of the picture show the same marks where the eye would
// see them: outside the text boxes (dips, widened by a margin), every inked
// device pixel of either has ink at most a pixel away in the other. A
// renderer's antialiasing may move an edge by a pixel, never a mark.
// `ratio` is device pixels to the dip of both images.
[[nodiscard]] int unmatchedInk(const QImage& a, const QImage& b, std::span<const QRect> texts,
                               double ratio);

// The first inked device pixel, row by row, that `unmatchedInk` counts; none as (-1, -1).
[[nodiscard]] QPoint firstUnmatchedInk(const QImage& a, const QImage& b,
                                       std::span<const QRect> texts, double ratio);
