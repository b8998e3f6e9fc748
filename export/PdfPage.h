// SPDX-License-Identifier: MIT
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>

#include <optional>

#include "export/PainterPage.h"
#include "export/VectorSurface.h"

class QIODevice;

// The document with every space of its texts mapped to a space for those who
// read its text (search, copy, extraction): Qt's writer maps the space glyph
// to a tab, which the figure's texts never hold. Its length does not change.
[[nodiscard]] QByteArray withSpacesInTextMap(QByteArray pdf);

// Writes a one-page PDF of the figure into a device: lines, circles and the
// points' one-dip squares as vector paths, texts as text in the picture's
// font. The page is the area at 96 dips to the inch. The document is made in
// memory and written to the device whole when it is finished.
class PdfPage final : public VectorPage {
  public:
    PdfPage(QIODevice& device, QSize area, QColor paper, QColor ink, const QFont& font);

    // False when the painter could not start on the device.
    [[nodiscard]] bool active() const { return painter_.isActive(); }

    void frame(const page::UserFrame& frame) override { drawn_->frame(frame); }
    void line(float x1, float y1, float x2, float y2) override { drawn_->line(x1, y1, x2, y2); }
    void point(float x, float y) override { drawn_->point(x, y); }
    void circle(float x, float y, float radius) override { drawn_->circle(x, y, radius); }
    void text(const PlacedText& text) override { drawn_->text(text); }

    // Ends the page and the document; false when it could not be written.
    [[nodiscard]] bool finish();

  private:
    QIODevice* device_;
    QByteArray document_;
    QBuffer buffer_{&document_};
    QPdfWriter writer_;
    QPainter painter_;
    // Where the page is drawn, once the painter is active.
    std::optional<PainterPage> drawn_;
};
