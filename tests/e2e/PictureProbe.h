// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

// Reads Picture1 off a screenshot of the window's client area. Positions are
// in dips of Picture1 (device-independent pixels from its top-left corner);
// at scale s one dip is an s x s block of device pixels.
class PictureProbe {
  public:
    // Where Picture1 stands in the client area, and its side, in dips.
    static constexpr QPoint kOrigin{8, 8};
    static constexpr int kSide = 369;
    // The default palette: black ink on white paper.
    static constexpr QRgb kInk = 0xff000000u;
    static constexpr QRgb kPaper = 0xffffffffu;

    // How the device pixels of one dip look.
    enum class Tone { Paper, Ink, Grey, Mixed };

    PictureProbe(const QImage& clientArea, int scale) : image_(clientArea), scale_(scale) {}

    // The dip a user point falls on after Scale (-3,3)-(3,-3): x = -3 and 3 are
    // columns 0 and 368, y = 3 and -3 are rows 0 and 368.
    [[nodiscard]] static QPoint dipOf(double x, double y);
    // False where the point lies so near a boundary between dips that 32-bit
    // rounding of its coordinates could put it in either.
    [[nodiscard]] static bool pinned(double x, double y);

    [[nodiscard]] int scale() const { return scale_; }
    [[nodiscard]] bool covers() const;
    [[nodiscard]] Tone tone(QPoint dip) const;
    [[nodiscard]] bool ink(QPoint dip) const { return tone(dip) == Tone::Ink; }
    [[nodiscard]] bool paper(QPoint dip) const { return tone(dip) == Tone::Paper; }
    // All device pixels of the dip have one colour.
    [[nodiscard]] bool uniform(QPoint dip) const;
    // Device pixels that are neither ink nor paper (only text is antialiased).
    [[nodiscard]] int greyPixels(QRect dips) const;
    // The device pixels of a dip rectangle, in client-area coordinates.
    [[nodiscard]] QRect deviceRect(QRect dips) const;
    [[nodiscard]] QRgb device(int x, int y) const { return image_.pixel(x, y) | 0xff000000u; }

  private:
    QImage image_;
    int scale_;
};
