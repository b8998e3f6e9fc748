// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include "export/VectorSurface.h"

class QPainter;

// A vector page drawn on a painter in dips: the area filled with paper and
// clipped to, lines one dip wide with square caps, circles, the points'
// one-dip squares, and texts as text in the picture's font. Whoever made the
// painter maps dips to its device (a PDF's page, a printer's paper).
class PainterPage final : public VectorPage {
  public:
    // Readies `painter`, which is active and outlives the page.
    PainterPage(QPainter& painter, QSize area, QColor paper, QColor ink, const QFont& font);

    void frame(const page::UserFrame& frame) override;
    void line(float x1, float y1, float x2, float y2) override;
    void point(float x, float y) override;
    void circle(float x, float y, float radius) override;
    void text(const PlacedText& text) override;

  private:
    QPainter* painter_;
    QColor ink_;
    page::UserFrame frame_;
};
