// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "surface/FigureDescription.h"
#include "surface/KeepingSurface.h"
#include "surface/PictureMenu.h"
#include "surface/RasterSurface.h"

class QEvent;
class QFocusEvent;
class QPaintEvent;
class QPainter;

// The picture control: a widget whose whole area is a RasterSurface it owns.
// Drawing goes into the surface's image; painting only copies that image to
// the screen, so the figure survives covering and minimising. Nothing is
// repainted while the surface is drawn on: whoever draws calls showDrawing().
// The picture keeps what it was handed and draws it again, crisp, in a new
// image when the screen's pixel ratio, the palette or the font change.
// What it shows is also told in words, to assistive technology.
class PictureBox final : public QWidget {
    Q_OBJECT

  public:
    // `area` is the drawing area in device-independent pixels; the control keeps that size.
    explicit PictureBox(QSize area, QWidget* parent = nullptr);

    [[nodiscard]] Surface& surface() { return keeping_; }
    [[nodiscard]] const RasterSurface& raster() const { return raster_; }
    // Everything drawn on the picture since it was made, repeats left out.
    [[nodiscard]] const KeepingSurface& kept() const { return keeping_; }
    // What the picture shows, in words: its text alternative.
    [[nodiscard]] std::string description() const;
    // Copy and Save As…, its context menu and their keys.
    [[nodiscard]] PictureMenu& menu() { return menu_; }

    // Shows what has been drawn: repaints what changed since the last call,
    // nothing when nothing did, and tells assistive technology when the
    // description has changed since it was last told.
    void showDrawing();

    // What the first drawing will be: `rehearse` is run once on a surface that
    // draws nothing, when the event loop is first idle after the picture has
    // been shown, so that the texts it prints, the room to keep it and the
    // image's memory are ready before it is drawn.
    void prepareFor(std::function<void(Surface&)> rehearse);
    // Whether that run has been made for the present surface.
    [[nodiscard]] bool prepared() const { return prepared_; }

    [[nodiscard]] QSize sizeHint() const override { return raster_.areaSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return raster_.areaSize(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The focus comes or goes: only the mark's edge is repainted.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A blank surface at the widget's present pixel ratio, palette and font.
    [[nodiscard]] RasterSurface blankSurface() const;
    // Draws what is kept again on a new blank surface, which later drawing goes to.
    void rebuild();
    // The rehearsal, when it is due.
    void prepare();
    // Over the edge, after the image: the backing image never holds it.
    void drawFocusMark(QPainter& painter) const;
    // The four strips along the edge that the mark covers.
    [[nodiscard]] QRegion focusMarkRegion() const;

    // Wide enough to see at a glance, narrow enough to leave the figure readable.
    static constexpr int kFocusMarkWidth = 2;

    RasterSurface raster_;
    KeepingSurface keeping_;
    // What assistive technology was last told, and how many kept calls it came from.
    std::string told_ = figureText(FigureDescription{});
    std::size_t toldFrom_ = 0;
    std::function<void(Surface&)> rehearse_;
    bool prepared_ = false;
    // Runs the rehearsal once the event loop has nothing else to do.
    QTimer idle_;
    // Last: it installs itself on the picture made above.
    PictureMenu menu_{*this};
};
