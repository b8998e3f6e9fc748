// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QWidget>

#include "surface/RasterSurface.h"

class QPaintEvent;

// The picture control: a widget whose whole area is a RasterSurface it owns.
// Drawing goes into the surface's image; painting only copies that image to
// the screen, so the figure survives covering and minimising. Nothing is
// repainted while the surface is drawn on: whoever draws calls update().
class PictureBox final : public QWidget {
    Q_OBJECT

  public:
    // `area` is the drawing area in device-independent pixels; the control keeps that size.
    explicit PictureBox(QSize area, QWidget* parent = nullptr);

    [[nodiscard]] Surface& surface() { return surface_; }
    [[nodiscard]] const RasterSurface& raster() const { return surface_; }

    [[nodiscard]] QSize sizeHint() const override { return surface_.areaSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return surface_.areaSize(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    RasterSurface surface_;
};
