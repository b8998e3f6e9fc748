// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QColor>
#include <QFont>
#include <QSize>

#include "export/VectorSurface.h"

// Writes an SVG document of the figure. Each Scale opens a group whose
// transform takes user coordinates to dips; inside it every Line, PSet and
// Circle is one element carrying the arguments it was handed, each as the
// shortest decimal that reads back to the same float:
//   <line x1= y1= x2= y2=/>, <use xlink:href="#pN" x= y=/>, <circle cx= cy= r=/>
// A point is the one-dip square #pN of its group. Texts stand between the
// groups, in dips, in the picture's font.
class SvgPage final : public VectorPage {
  public:
    // `area` in dips is the document's size; one dip is one CSS pixel.
    SvgPage(QSize area, QColor paper, QColor ink, const QFont& font);

    void frame(const page::UserFrame& frame) override;
    void line(float x1, float y1, float x2, float y2) override;
    void point(float x, float y) override;
    void circle(float x, float y, float radius) override;
    void text(const PlacedText& text) override;

    // The whole document, closed.
    [[nodiscard]] std::string finish();

  private:
    // Opens the group of the present frame, if none is open, and defines its square once.
    void openGroup();
    void closeGroup();
    void number(float value);
    void number(double value);

    std::string out_;
    std::string ink_;
    std::string fontAttributes_;
    page::UserFrame frame_;
    // The frames so far; the latest names its point square.
    int frames_ = 0;
    bool squareDefined_ = false;
    bool groupOpen_ = false;
};
