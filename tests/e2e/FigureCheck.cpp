// SPDX-License-Identifier: MIT
#include "FigureCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {

using Findings = FigureCheck::Findings;
using Tone = PictureProbe::Tone;

constexpr int kLast = PictureProbe::kSide - 1;
constexpr int kAxis = 184;  // the dip of x = 0 and of y = 0
constexpr double kTickHalf = 0.1;
constexpr double kMarkRadius = 0.05;
// The two crossings the sweep marks, and the line under each.
constexpr double kMarkX = 0.826;
constexpr double kMarkY = 0.564;
constexpr double kSecondLineDrop = 0.3;
// A label or a line of text fits in this many dips from its top-left corner.
constexpr int kLabelBox = 18;
constexpr int kLineHeight = 18;
// Too few antialiased pixels to be a text.
constexpr int kMinTextPixels = 4;
// Text drawn at the screen's resolution has finer detail than a dip in more
// than one of this many of its dips; enlarged text has it in none.
constexpr int kDetailedShare = 3;

// Puts the arguments in place of the "{}" of the pattern, one after another.
template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
    std::ostringstream out;
    auto next = [&](const auto& arg) {
        const std::size_t slot = pattern.find("{}");
        out << pattern.substr(0, slot) << arg;
        pattern.remove_prefix(slot == std::string_view::npos ? pattern.size() : slot + 2);
    };
    (next(args), ...);
    out << pattern;
    return out.str();
}

std::string at(QPoint dip) {
    return format("({}, {})", dip.x(), dip.y());
}

const char* name(Tone tone) {
    switch (tone) {
        case Tone::Paper:
            return "paper";
        case Tone::Ink:
            return "ink";
        case Tone::Grey:
            return "grey";
        case Tone::Mixed:
            return "mixed";
    }
    return "?";
}

void expectInk(const PictureProbe& picture, QPoint dip, const std::string& what, Findings& out) {
    const Tone tone = picture.tone(dip);
    if (tone != Tone::Ink)
        out.push_back(format("{} at {}: {}, not ink", what, at(dip), name(tone)));
}

void expectPaper(const PictureProbe& picture, QPoint dip, const std::string& what, Findings& out) {
    const Tone tone = picture.tone(dip);
    if (tone != Tone::Paper) {
        out.push_back(format("{} at {}: {}, not paper", what, at(dip), name(tone)));
    }
}

void expectNoInk(const PictureProbe& picture, QPoint dip, const std::string& what, Findings& out) {
    if (picture.ink(dip)) out.push_back(format("{} at {}: ink", what, at(dip)));
}

// A box of `size` dips from `corner`, moved back inside the picture as the
// surface moves text that would leave it.
QRect boxInside(QPoint corner, int width, int height) {
    const int left = std::clamp(corner.x(), 0, PictureProbe::kSide - width);
    const int top = std::clamp(corner.y(), 0, PictureProbe::kSide - height);
    return {left, top, width, height};
}

QPoint markCentre(int side) {
    return PictureProbe::dipOf(side * kMarkX, -side * kMarkY);
}

QPoint markSecondLine(int side) {
    return PictureProbe::dipOf(side * kMarkX, -side * kMarkY - kSecondLineDrop);
}

// Whether the cubic or the circle passes through the dip: some x of its column
// puts the curve in its row.
bool onACurve(QPoint dip) {
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
        const double column = dip.x() - 0.5 + static_cast<double>(i) / kSamples;
        const double x = column * 6.0 / 368.0 - 3.0;
        std::vector<double> ys{-x * x * x};
        if (std::abs(x) <= 1.0) {
            ys.push_back(std::sqrt(1.0 - x * x));
            ys.push_back(-std::sqrt(1.0 - x * x));
        }
        for (const double y : ys) {
            if (PictureProbe::dipOf(x, y).y() == dip.y()) return true;
        }
    }
    return false;
}

// Whole numbers -3 to 3 and the dip each falls on along an axis.
std::vector<int> wholeNumbers() {
    return {-3, -2, -1, 0, 1, 2, 3};
}

}  // namespace

Findings FigureCheck::axes(const PictureProbe& picture) {
    Findings out;
    for (int i = 0; i <= kLast; ++i) {
        expectInk(picture, {i, kAxis}, "x axis", out);
        expectInk(picture, {kAxis, i}, "y axis", out);
    }
    // One dip wide: a stretch away from labels and curves has paper on both sides.
    for (int i = 20; i <= 55; ++i) {
        expectPaper(picture, {i, kAxis - 1}, "above the x axis", out);
        expectPaper(picture, {i, kAxis + 1}, "below the x axis", out);
        expectPaper(picture, {kAxis - 1, i}, "left of the y axis", out);
        expectPaper(picture, {kAxis + 1, i}, "right of the y axis", out);
    }
    return out;
}

Findings FigureCheck::ticks(const PictureProbe& picture) {
    Findings out;
    const int outer = PictureProbe::dipOf(0.0, kTickHalf).y();   // 178
    const int inner = PictureProbe::dipOf(0.0, -kTickHalf).y();  // 190
    for (int k : wholeNumbers()) {
        const int along = PictureProbe::dipOf(k, 0.0).x();
        const int down = PictureProbe::dipOf(0.0, k).y();
        for (int i = outer; i <= inner; ++i) {
            expectInk(picture, {along, i}, format("x-axis tick {}", k), out);
            expectInk(picture, {i, down}, format("y-axis tick {}", k), out);
        }
        // Where no curve passes, the tick stops at 0.1: labels stand right and below.
        if (std::abs(k) >= 2) {
            expectPaper(picture, {along, outer - 1}, format("past x-axis tick {}", k), out);
            expectPaper(picture, {outer - 1, down}, format("past y-axis tick {}", k), out);
        }
    }
    return out;
}

Findings FigureCheck::labels(const PictureProbe& picture) {
    Findings out;
    for (int k : wholeNumbers()) {
        for (const QPoint corner : {PictureProbe::dipOf(k, 0.0), PictureProbe::dipOf(0.0, k)}) {
            const QRect box = boxInside(corner, kLabelBox, kLabelBox);
            if (picture.greyPixels(box) < kMinTextPixels) {
                out.push_back(format("no label {} in the box from {}", k, at(box.topLeft())));
            }
        }
    }
    return out;
}

Findings FigureCheck::cubic(const PictureProbe& picture) {
    Findings out;
    // Every hundredth from where the cubic enters the picture to where it leaves.
    for (int i = -144; i <= 144; ++i) {
        const double x = i / 100.0;
        const double y = -x * x * x;
        if (!PictureProbe::pinned(x, y)) continue;
        expectInk(picture, PictureProbe::dipOf(x, y), format("cubic at x = {}", x), out);
    }
    return out;
}

Findings FigureCheck::circle(const PictureProbe& picture) {
    Findings out;
    for (int i = -100; i <= 99; ++i) {
        const double x = i / 100.0;
        const double z = std::sqrt(1.0 - x * x);
        for (const double y : {z, -z}) {
            if (!PictureProbe::pinned(x, y)) continue;
            expectInk(picture, PictureProbe::dipOf(x, y), format("circle at ({}, {})", x, y), out);
        }
    }
    return out;
}

Findings FigureCheck::marks(const PictureProbe& picture) {
    Findings out;
    const int radius = static_cast<int>(std::lround(kMarkRadius * 368.0 / 6.0));  // 3
    for (const int side : {-1, 1}) {
        const QPoint centre = markCentre(side);
        const std::string what = format("mark near ({}, {})", side * kMarkX, -side * kMarkY);
        // The hatching segment at 0.8 passes just inside the ring, on the side of the axis.
        const int hatching = PictureProbe::dipOf(side * 0.8, 0.0).x();
        // Across the mark, both ways: dot, gap, ring, outside; the curves cross it too.
        for (const QPoint direction : {QPoint(1, 0), QPoint(0, 1)}) {
            for (int d = -radius - 1; d <= radius + 1; ++d) {
                const QPoint dip = centre + direction * d;
                if (d == 0) {
                    expectInk(picture, dip, what + ", its dot", out);
                } else if (std::abs(d) == radius) {
                    expectInk(picture, dip, what + ", its ring", out);
                } else if (dip.x() == hatching && direction.y() == 0) {
                    expectInk(picture, dip, what + ", the hatching through it", out);
                } else if (!onACurve(dip)) {
                    expectNoInk(picture, dip,
                                what + (std::abs(d) > radius ? ", outside" : ", inside"), out);
                }
            }
        }
        const QRect firstLine(centre.x() - 2 * kLabelBox, centre.y(),
                              PictureProbe::kSide - centre.x() + 2 * kLabelBox, kLineHeight);
        const QRect secondLine(markSecondLine(side), QSize(4 * kLabelBox, kLineHeight));
        if (picture.greyPixels(firstLine) < kMinTextPixels)
            out.push_back(what + ": no \"x =\" line");
        if (picture.greyPixels(secondLine) < kMinTextPixels)
            out.push_back(what + ": no \"y =\" line");
    }
    return out;
}

// The segment at x runs from the circle to the cubic, both ends included.
Findings FigureCheck::hatching(const PictureProbe& picture) {
    Findings out;
    for (int i = 1; i <= 8; ++i) {
        for (const int side : {-1, 1}) {
            const double x = side * i / 10.0;
            const double cubicY = -x * x * x;
            const double circleY = -side * std::sqrt(1.0 - x * x);
            int from = PictureProbe::dipOf(x, std::max(cubicY, circleY)).y();
            int to = PictureProbe::dipOf(x, std::min(cubicY, circleY)).y();
            if (!PictureProbe::pinned(x, std::max(cubicY, circleY))) ++from;
            if (!PictureProbe::pinned(x, std::min(cubicY, circleY))) --to;
            const int column = PictureProbe::dipOf(x, 0.0).x();
            for (int row = from; row <= to; ++row) {
                expectInk(picture, {column, row}, format("hatching at x = {}", x), out);
            }
        }
    }
    return out;
}

// At +-0.9 the cubic lies outside the circle: nothing joins them there.
Findings FigureCheck::noHatchingOutsideTheCircle(const PictureProbe& picture) {
    Findings out;
    constexpr int kClearOfCurves = 3;
    for (const int side : {-1, 1}) {
        const double x = side * 0.9;
        const QPoint cubicEnd = PictureProbe::dipOf(x, -x * x * x);
        const QPoint circleEnd = PictureProbe::dipOf(x, -side * std::sqrt(1.0 - x * x));
        const int top = std::min(cubicEnd.y(), circleEnd.y()) + kClearOfCurves;
        const int bottom = std::max(cubicEnd.y(), circleEnd.y()) - kClearOfCurves;
        // On the right the span passes under the second mark's text; above it, it must be clear.
        const int textTop = side > 0 ? markCentre(1).y() : PictureProbe::kSide;
        int inks = 0;
        for (int row = top; row <= bottom; ++row) {
            const QPoint dip(cubicEnd.x(), row);
            inks += picture.ink(dip) ? 1 : 0;
            if (row < textTop)
                expectNoInk(picture, dip, format("between the curves at x = {}", x), out);
        }
        if (inks == bottom - top + 1) out.push_back(format("a segment at x = {}", x));
    }
    return out;
}

Findings FigureCheck::emptyPlaces(const PictureProbe& picture) {
    Findings out;
    // Far from every curve, and inside the circle where no hatching belongs.
    const QPoint places[] = {PictureProbe::dipOf(-2, 2),      PictureProbe::dipOf(2, 2),
                             PictureProbe::dipOf(-2, -2),     PictureProbe::dipOf(2, -2),
                             PictureProbe::dipOf(0.45, 0.75), PictureProbe::dipOf(-0.45, -0.75)};
    for (const QPoint place : places) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                expectPaper(picture, place + QPoint(dx, dy), "empty place", out);
            }
        }
    }
    return out;
}

std::vector<QRect> FigureCheck::textBoxes() {
    std::vector<QRect> boxes;
    for (int k : wholeNumbers()) {
        boxes.push_back(boxInside(PictureProbe::dipOf(k, 0.0), kLabelBox, kLabelBox));
        boxes.push_back(boxInside(PictureProbe::dipOf(0.0, k), kLabelBox, kLabelBox));
    }
    for (const int side : {-1, 1}) {
        // A long line may be moved left to fit; it stays on its own rows.
        const QPoint first = markCentre(side);
        const QPoint second = markSecondLine(side);
        boxes.emplace_back(0, first.y(), PictureProbe::kSide, kLineHeight);
        boxes.emplace_back(0, second.y(), PictureProbe::kSide, kLineHeight);
    }
    return boxes;
}

QRect FigureCheck::firstMarkText() {
    const QPoint first = markCentre(-1);
    return {first.x(), first.y(), PictureProbe::kSide - first.x(), kLineHeight};
}

Findings FigureCheck::crispOutsideText(const PictureProbe& picture) {
    Findings out;
    const std::vector<QRect> boxes = textBoxes();
    int inks = 0;
    for (int row = 0; row <= kLast; ++row) {
        for (int column = 0; column <= kLast; ++column) {
            const QPoint dip(column, row);
            if (std::any_of(boxes.begin(), boxes.end(), [dip](const QRect& box) {
                    return box.contains(dip);
                })) {
                continue;
            }
            const Tone tone = picture.tone(dip);
            inks += tone == Tone::Ink ? 1 : 0;
            if ((tone == Tone::Grey || tone == Tone::Mixed) && out.size() < 20) {
                out.push_back(format("dip {} is {}", at(dip), name(tone)));
            }
        }
    }
    if (inks == 0) out.push_back("nothing drawn outside the text");
    return out;
}

Findings FigureCheck::textAtFullResolution(const PictureProbe& picture) {
    const QRect box = firstMarkText();
    int inked = 0;
    int detailed = 0;
    for (int row = box.top(); row <= box.bottom(); ++row) {
        for (int column = box.left(); column <= box.right(); ++column) {
            const Tone tone = picture.tone({column, row});
            inked += tone != Tone::Paper ? 1 : 0;
            detailed += tone != Tone::Paper && !picture.uniform({column, row}) ? 1 : 0;
        }
    }
    if (inked == 0) return {"no text at the first mark"};
    if (detailed * kDetailedShare <= inked) {
        return {format("{} of {} text dips at the first mark show finer detail", detailed, inked)};
    }
    return {};
}

Findings FigureCheck::blank(const PictureProbe& picture) {
    Findings out;
    for (int row = 0; row <= kLast && out.size() < 20; ++row) {
        for (int column = 0; column <= kLast && out.size() < 20; ++column) {
            expectPaper(picture, {column, row}, "blank picture", out);
        }
    }
    return out;
}

std::span<const FigureCheck::Element> FigureCheck::figure() {
    static constexpr Element kElements[] = {
        {"axes", &FigureCheck::axes},
        {"ticks", &FigureCheck::ticks},
        {"labels", &FigureCheck::labels},
        {"cubic", &FigureCheck::cubic},
        {"circle", &FigureCheck::circle},
        {"marks", &FigureCheck::marks},
        {"hatching", &FigureCheck::hatching},
        {"no hatching at +-0.9", &FigureCheck::noHatchingOutsideTheCircle},
        {"empty places", &FigureCheck::emptyPlaces},
        {"crisp outside text", &FigureCheck::crispOutsideText},
    };
    return kElements;
}
