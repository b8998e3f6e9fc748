// SPDX-License-Identifier: MIT
#pragma once

#include "export/FigureFile.h"
#include "picture/PictureBox.h"

// What the picture shows, ready to be saved: everything it was handed, drawn
// in its present paper, ink and font, with its backing image.
[[nodiscard]] Figure pictureFigure(const PictureBox& picture);
// The same figure drawn anew at another pixel ratio.
[[nodiscard]] Figure pictureFigureAt(const PictureBox& picture, double ratio);
