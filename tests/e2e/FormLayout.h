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
    // The focused Picture1 marks this many dips along its edge.
    static constexpr int kFocusMarkDips = 2;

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
    // The part of the picture that a focus mark leaves as it is.
    [[nodiscard]] QImage insideFocusMark(const QImage& shot) const;
    // The colour of the focus mark, if the edge of the picture shows one: a band
    // of one colour that is neither paper nor ink, all around.
    [[nodiscard]] std::optional<QRgb> focusMark(const QImage& shot) const;
    // What stands out of place in a shot of the blank form: Picture1 has no
    // border, so exactly its area is paper, and below it only Com1 differs
    // from the form's own colour. Empty when all is where it belongs.
    [[nodiscard]] std::vector<std::string> misplaced(const QImage& blank) const;

  private:
    int scale_;
};
