// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "surface/PictureBox.h"
#include "surface/RasterSurface.h"

// The two controls of a form under test, found by their names.
struct FormControls {
    PictureBox* picture = nullptr;
    QPushButton* com1 = nullptr;
};

// Shows the form, waits until it is exposed and finds Picture1 and Com1.
[[nodiscard]] inline FormControls showAndFindControls(QWidget& form) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return {};
    return {form.findChild<PictureBox*>(QStringLiteral("Picture1")),
            form.findChild<QPushButton*>(QStringLiteral("Com1"))};
}

// A fresh surface set up like the picture's: size, pixel ratio, colours and font.
[[nodiscard]] inline RasterSurface surfaceLike(const PictureBox& picture) {
    return {picture.raster().areaSize(), picture.devicePixelRatioF(),
            picture.palette().color(QPalette::Base), picture.palette().color(QPalette::Text),
            picture.font()};
}
