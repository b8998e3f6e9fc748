// SPDX-License-Identifier: MIT
#include "FormLayout.h"

#include <QString>

#include "PictureProbe.h"

namespace {

// The rectangle covered by pixels of one colour, or of any other colour.
QRect boundsOf(const QImage& image, QRect area, QRgb colour, bool matching) {
    // The box grows by one pixel per hit, so it spans gaps between hits, and it stays the null
    // rectangle when nothing matches.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Forcing alpha to opaque means that only red, green and blue are compared, so
            // `colour` must itself be opaque.
            if (((image.pixel(x, y) | 0xff000000u) == colour) == matching) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

std::string text(QRect r) {
    return QStringLiteral("(%1, %2) %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Adds a finding only on a mismatch. When nothing was found at all, the message reads "(0, 0)
// 0x0".
void expectBounds(const char* what, QRect found, QRect expected, std::vector<std::string>& out) {
    if (found != expected)
        out.push_back(std::string(what) + " covers " + text(found) + ", not " + text(expected));
}

}  // namespace

// Scales position and size, not the corners, because QRect's right and bottom are inclusive: at
// scale 2 Picture1 becomes (16, 16) 738x738.
QRect FormLayout::device(QRect dips) const {
    return {dips.x() * scale_, dips.y() * scale_, dips.width() * scale_, dips.height() * scale_};
}

bool FormLayout::painted(const QImage& shot) const {
    if (shot.size() != device(kClientArea).size()) return false;
    // One pixel in and up from the bottom left corner, (1, 420) at scale 1, is bare form clear of
    // both controls, so it gives the form's colour.
    const QRgb form = shot.pixel(device(kClientArea).bottomLeft() + QPoint(1, -1));
    const QRect button = device(kCom1);
    int standOut = 0;
    for (int x = button.left(); x <= button.right(); ++x) {
        standOut += shot.pixel(x, button.center().y()) != form ? 1 : 0;
    }
    const QPoint corner = device(kPicture1).topLeft();
    // More than half of the button's middle row must differ from the form, at scale 1 at least 77
    // of 153 pixels.
    return standOut > button.width() / 2 &&
           (shot.pixel(corner) | 0xff000000u) == PictureProbe::kPaper;
}

bool FormLayout::figureShown(const QImage& shot) const {
    const PictureProbe probe(shot, scale_);
    if (!probe.covers()) return false;
    // User y = 0 falls on dip row 184. One dip there that is not solid ink means that no figure is
    // shown yet.
    const int axis = PictureProbe::dipOf(0.0, 0.0).y();
    for (int column = 0; column < PictureProbe::kSide; ++column) {
        if (!probe.ink({column, axis})) return false;
    }
    return true;
}

QImage FormLayout::insideFocusMark(const QImage& shot) const {
    return picture(shot);
}

std::optional<QRgb> FormLayout::focusMark(const QImage& shot) const {
    const int clear = kFocusMarkGapDips;
    const int reach = kFocusMarkGapDips + kFocusMarkDips;
    // At scale 1 the outer rectangle is (5, 5) 375x375 and the inner one (7, 7) 371x371. The band
    // is what lies between them.
    const QRect outer = device(kPicture1.adjusted(-reach, -reach, reach, reach));
    const QRect inner = device(kPicture1.adjusted(-clear, -clear, clear, clear));
    if (!shot.rect().contains(outer)) return std::nullopt;
    const QRgb form = shot.pixel(device(kClientArea).bottomLeft() + QPoint(1, -1)) | 0xff000000u;
    const QRgb colour = shot.pixel(outer.topLeft()) | 0xff000000u;
    if (colour == PictureProbe::kPaper || colour == PictureProbe::kInk || colour == form) {
        return std::nullopt;
    }
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            // Skips the picture and the clear dip round it, so the gap's colour is not checked.
            if (inner.contains(x, y)) continue;
            if ((shot.pixel(x, y) | 0xff000000u) != colour) return std::nullopt;
        }
    }
    return colour;
}

std::vector<std::string> FormLayout::misplaced(const QImage& blank) const {
    std::vector<std::string> out;
    const QRect client = device(kClientArea);
    // The pixel reads below rely on the exact size, so a wrong one is reported alone.
    if (blank.size() != client.size()) {
        out.push_back("the shot is " + text(blank.rect()) + ", not the client area " +
                      text(client));
        return out;
    }
    // Searches the whole client area, so even one paper pixel outside Picture1 widens the box and
    // is reported.
    expectBounds("the paper", boundsOf(blank, client, PictureProbe::kPaper, true),
                 device(kPicture1), out);
    const QRgb form = blank.pixel(client.bottomLeft() + QPoint(1, -1));
    // Below the picture and the band its focus mark may take.
    const QRect picture = device(kPicture1.adjusted(0, 0, 0, kFocusMarkGapDips + kFocusMarkDips));
    // bottom() is the last row inside, so the strip starts one below it: at scale 1 it runs from
    // row 380 to 421, 42 rows.
    const QRect below(0, picture.bottom() + 1, client.width(), client.bottom() - picture.bottom());
    expectBounds("what differs from the form below the picture",
                 boundsOf(blank, below, form, false), device(kCom1), out);
    return out;
}
