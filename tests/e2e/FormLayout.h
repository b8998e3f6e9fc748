// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

// Where the form's parts stand in a shot of its client area taken at `scale`
// device pixels per dip, and what such a shot shows at a glance. Knows
// nothing of the window system the shot came from.
class FormLayout {
  public:
    // The client area and the controls in dips, as the window lays them out.
    static constexpr QRect kClientArea{0, 0, 390, 422};
    static constexpr QRect kPicture1{8, 8, 369, 369};
    static constexpr QRect kCom1{112, 392, 153, 17};
    // The focused Picture1 is marked by a band this many dips wide in the
    // form's margin, a dip clear of the picture.
    static constexpr int kFocusMarkDips = 2;
    static constexpr int kFocusMarkGapDips = 1;

    explicit FormLayout(int scale) : scale_(scale) {}

    [[nodiscard]] int scale() const { return scale_; }
    // A dip rectangle of the client area in device pixels.
    [[nodiscard]] QRect device(QRect dips) const;
    [[nodiscard]] QPoint centreOf(QRect dips) const { return device(dips).center(); }

    // The window has painted itself: Com1 stands out from the form and the picture is paper.
    [[nodiscard]] bool painted(const QImage& shot) const;
    // A press has been drawn: the x axis runs across the whole picture.
    [[nodiscard]] bool figureShown(const QImage& shot) const;
    [[nodiscard]] QImage picture(const QImage& shot) const { return shot.copy(device(kPicture1)); }
    [[nodiscard]] QImage button(const QImage& shot) const { return shot.copy(device(kCom1)); }
    // What the focus mark leaves as it is: all of the picture.
    [[nodiscard]] QImage insideFocusMark(const QImage& shot) const;
    // The colour of the focus mark, if the margin round the picture shows
    // one: a band all round of one colour that is neither the form's, paper
    // nor ink.
    [[nodiscard]] std::optional<QRgb> focusMark(const QImage& shot) const;
    // What stands out of place in a shot of the blank form: Picture1 has no
    // border, so exactly its area is paper, and below it and its focus mark
    // only Com1 differs from the form's own colour. Empty when all is where
    // it belongs.
    [[nodiscard]] std::vector<std::string> misplaced(const QImage& blank) const;

  private:
    int scale_;
};
