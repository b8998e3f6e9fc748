// SPDX-License-Identifier: MIT
#include "InkMatch.h"

#include <algorithm>
#include <functional>

namespace {

// Dips round a text box where a renderer's glyphs may differ from the picture's.
constexpr int kTextMargin = 2;
// Strictly below this grey is ink, so an antialiased edge pixel counts only when it is darker than
// mid-grey.
constexpr int kInkGrey = 128;

// A point outside the image is not ink. The bounds test must come before pixel(), since callers
// pass points beyond the edges.
bool inked(const QImage& image, QPoint p) {
    return image.rect().contains(p) && qGray(image.pixel(p)) < kInkGrey;
}

bool inkNear(const QImage& image, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (inked(image, p + QPoint(dx, dy))) return true;
        }
    }
    return false;
}

bool nearText(QPoint device, std::span<const QRect> texts, double ratio) {
    // Truncation gives the dip that holds the pixel: at a ratio of 1.5, device x 4 is 2.67 and
    // falls in dip 2.
    const QPoint dip(static_cast<int>(device.x() / ratio), static_cast<int>(device.y() / ratio));
    return std::any_of(texts.begin(), texts.end(), [&dip](const QRect& box) {
        return box.adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin).contains(dip);
    });
}

// Calls `found` on every unmatched pixel until it returns false.
void eachUnmatched(const QImage& a, const QImage& b, std::span<const QRect> texts, double ratio,
                   const std::function<bool(QPoint)>& found) {
    // The union, not the overlap, so that when sizes differ, ink in the part only one image has
    // can still count as unmatched.
    const QRect both = a.rect() | b.rect();
    for (int y = both.top(); y <= both.bottom(); ++y) {
        for (int x = both.left(); x <= both.right(); ++x) {
            const QPoint p(x, y);
            if (nearText(p, texts, ratio)) continue;
            // Tested both ways, so a mark missing from either image is found.
            const bool unmatched =
                (inked(a, p) && !inkNear(b, p)) || (inked(b, p) && !inkNear(a, p));
            if (unmatched && !found(p)) return;
        }
    }
}

}  // namespace

int unmatchedInk(const QImage& a, const QImage& b, std::span<const QRect> texts, double ratio) {
    int count = 0;
    eachUnmatched(a, b, texts, ratio, [&count](QPoint) {
        ++count;
        return true;
    });
    return count;
}

QPoint firstUnmatchedInk(const QImage& a, const QImage& b, std::span<const QRect> texts,
                         double ratio) {
    // Stays (-1, -1) if nothing is found, which no scanned pixel can be.
    QPoint first(-1, -1);
    eachUnmatched(a, b, texts, ratio, [&first](QPoint p) {
        first = p;
        return false;
    });
    return first;
}
