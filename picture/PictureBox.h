// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "description/DescriptionChanges.h"
#include "description/FigureDescription.h"
#include "picture/PictureMenu.h"
#include "raster/KeptDrawing.h"

class QEvent;
class QFocusEvent;
class QMouseEvent;
class QPaintEvent;

// The picture control: a widget that shows a KeptDrawing the size of its
// area. Drawing goes into the drawing's image; painting only copies that
// image to the screen, so the figure survives covering and minimising.
// Nothing is repainted while the surface is drawn on: whoever draws calls
// showDrawing(). When the screen's pixel ratio, the palette or the font
// change, what was drawn is drawn again, crisp, in a new image. What it
// shows is also told in words, to assistive technology, and is what its menu
// copies and saves.
class PictureBox final : public QWidget, public FigureSource {
    Q_OBJECT

  public:
    // `area` is the drawing area in device-independent pixels; the control
    // keeps that size. Its words name the points on `curves` after them.
    PictureBox(QSize area, std::vector<NamedCurve> curves, QWidget* parent = nullptr);

    [[nodiscard]] Surface& surface() { return drawing_.surface(); }
    [[nodiscard]] const RasterSurface& raster() const { return drawing_.raster(); }
    [[nodiscard]] const KeptDrawing& drawing() const { return drawing_; }
    // Room for this many kept calls, so that keeping them moves none.
    void reserveCalls(std::size_t count) { drawing_.reserve(count); }
    // Renders the texts `rehearse` prints, drawing nothing: what a first
    // drawing would otherwise wait for, made while the window is idle.
    void prepareTexts(const std::function<void(Surface&)>& rehearse) {
        drawing_.prepareTexts(rehearse);
    }
    // Maps the calls' room a first drawing writes, drawing nothing, while the window is idle.
    void touchMemory() { drawing_.touchMemory(); }
    // What the picture shows, part by part, naming the curves it was handed.
    [[nodiscard]] FigureDescription words() const;
    [[nodiscard]] const std::vector<NamedCurve>& curves() const { return curves_; }
    // What the picture shows, in words: its text alternative.
    [[nodiscard]] std::string description() const override;
    // What the picture shows, ready to be saved: everything it was handed,
    // drawn in its present paper, ink and font, with its backing image.
    [[nodiscard]] Figure figure() const override;
    // Copy and Save As…, its context menu and their keys.
    [[nodiscard]] PictureMenu& menu() { return menu_; }

    // Shows what has been drawn: repaints the picture when a pixel changed
    // since the last call, and tells assistive technology when the
    // description has changed since then.
    void showDrawing();

    [[nodiscard]] QSize sizeHint() const override { return drawing_.raster().areaSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The focus changes none of the picture's pixels: its owner marks it
    // round the picture, so nothing here is repainted.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A press and a move past the drag distance drag the figure out.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The widget's present pixel ratio, palette and font.
    [[nodiscard]] KeptDrawing::Look look() const;
    // Draws what is kept again in the widget's present look.
    void redraw();

    KeptDrawing drawing_;
    const std::vector<NamedCurve> curves_;
    DescriptionChanges described_;
    // Where the left button went down, until it is released or a drag starts.
    std::optional<QPoint> pressedAt_;
    // Last: it installs itself on the picture made above.
    PictureMenu menu_{*this, *this};
};
