// SPDX-License-Identifier: MIT
#include "PictureProbe.h"

#include <cmath>

namespace {

// User units from -3 to 3 span the 368 dips between the first and last centre.
constexpr double kDipsPerUnit = 368.0 / 6.0;
// 32-bit coordinates are off by far less than this from the exact values.
constexpr double kPinMargin = 0.02;

double columnOf(double x) {
    return (x + 3.0) * kDipsPerUnit;
}
// User y grows upwards and rows grow downwards, hence the subtraction: y = 3 gives 0 and y = 1
// gives about 122.67.
double rowOf(double y) {
    return (3.0 - y) * kDipsPerUnit;
}

// True when the fraction of v is within the margin of 0.5, where dipOf() would switch to the next
// dip. For example, x = 0.1875 gives column 195.5, so that point is not pinned.
bool nearHalf(double v) {
    return std::abs(v - std::floor(v) - 0.5) < kPinMargin;
}

}  // namespace

// Rounds to the nearest dip centre without clamping: (1, 1) falls on column 245, row 123, and
// points beyond 3 land outside the picture.
QPoint PictureProbe::dipOf(double x, double y) {
    return {static_cast<int>(std::lround(columnOf(x))), static_cast<int>(std::lround(rowOf(y)))};
}

bool PictureProbe::pinned(double x, double y) {
    return !nearHalf(columnOf(x)) && !nearHalf(rowOf(y));
}

// Must hold before any pixel is read, as the readers do no bounds check of their own against the
// image. At scale 2 the shot must reach at least 754x754.
bool PictureProbe::covers() const {
    return image_.rect().contains(deviceRect(QRect(0, 0, kSide, kSide)));
}

QRect PictureProbe::deviceRect(QRect dips) const {
    return {(kOrigin.x() + dips.x()) * scale_, (kOrigin.y() + dips.y()) * scale_,
            dips.width() * scale_, dips.height() * scale_};
}

PictureProbe::Tone PictureProbe::tone(QPoint dip) const {
    const QRect block = deviceRect(QRect(dip, QSize(1, 1)));
    int inks = 0;
    int papers = 0;
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb pixel = device(x, y);
            inks += pixel == kInk ? 1 : 0;
            papers += pixel == kPaper ? 1 : 0;
        }
    }
    const int all = scale_ * scale_;
    if (inks == all) return Tone::Ink;
    if (papers == all) return Tone::Paper;
    // Grey needs a block with no ink or paper at all, though its greys may differ. At scale 2,
    // three ink pixels and one grey make Mixed; at scale 1 Mixed cannot occur.
    return inks + papers == 0 ? Tone::Grey : Tone::Mixed;
}

int PictureProbe::greyPixels(QRect dips) const {
    // Clipping keeps the form round the picture out of the count; a box wholly outside gives 0.
    const QRect area = deviceRect(dips.intersected(QRect(0, 0, kSide, kSide)));
    int greys = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = device(x, y);
            greys += pixel != kInk && pixel != kPaper ? 1 : 0;
        }
    }
    return greys;
}

// Unlike tone(), this accepts any colour as long as the whole block shares it. At scale 1 it is
// true for every dip.
bool PictureProbe::uniform(QPoint dip) const {
    const QRect block = deviceRect(QRect(dip, QSize(1, 1)));
    const QRgb first = device(block.left(), block.top());
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            if (device(x, y) != first) return false;
        }
    }
    return true;
}
