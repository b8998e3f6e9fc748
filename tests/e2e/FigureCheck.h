// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include <QRect>

#include "PictureProbe.h"

// What one press must leave on Picture1, element by element, at the dips that
// the user coordinates of the figure fall on. Each check returns what it
// found wrong; empty means the element is there as it should be.
class FigureCheck {
  public:
    using Findings = std::vector<std::string>;
    struct Element {
        const char* name;
        Findings (*check)(const PictureProbe&);
    };

    // Every element of the figure, for a table-driven test.
    [[nodiscard]] static std::span<const Element> figure();

    static Findings axes(const PictureProbe& picture);
    static Findings ticks(const PictureProbe& picture);
    static Findings labels(const PictureProbe& picture);
    static Findings cubic(const PictureProbe& picture);
    static Findings circle(const PictureProbe& picture);
    static Findings marks(const PictureProbe& picture);
    static Findings hatching(const PictureProbe& picture);
    static Findings noHatchingOutsideTheCircle(const PictureProbe& picture);
    static Findings emptyPlaces(const PictureProbe& picture);
    // Only text is antialiased: everything outside the text boxes is pure ink
    // or pure paper, and every dip is one colour, so points and lines sit on
    // whole device pixels.
    static Findings crispOutsideText(const PictureProbe& picture);

    // At more than one device pixel per dip, the text is drawn at that
    // resolution, not enlarged: enlarged text repeats each dip in a block.
    static Findings textAtFullResolution(const PictureProbe& picture);

    // Nothing at all drawn yet.
    static Findings blank(const PictureProbe& picture);

    // Where text may stand: the labels and the two lines of each mark.
    [[nodiscard]] static std::vector<QRect> textBoxes();
    // The box of the first mark's "x = ..." line.
    [[nodiscard]] static QRect firstMarkText();
};
