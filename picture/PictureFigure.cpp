// SPDX-License-Identifier: MIT
#include "picture/PictureFigure.h"

#include <QPalette>

namespace {

// Pairs a picture's kept calls with its present look; the ratio is a parameter because only one of
// the two figures takes the raster's own.
FigureLook lookOf(const PictureBox& picture, double ratio) {
    return {picture.raster().areaSize(), ratio, picture.palette().color(QPalette::Base),
            picture.palette().color(QPalette::Text), picture.font()};
}

}  // namespace

Figure pictureFigure(const PictureBox& picture) {
    const RasterSurface& raster = picture.raster();
    return {picture.drawing().calls(), lookOf(picture, raster.devicePixelRatio()), raster.image()};
}

Figure pictureFigureAt(const PictureBox& picture, double ratio) {
    // The image stays null: the raster's pixels were made at its own ratio, which may differ from
    // `ratio`.
    return {picture.drawing().calls(), lookOf(picture, ratio), QImage()};
}
