// SPDX-License-Identifier: MIT
#include "pixels/TextInk.h"

#include <algorithm>

namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

constexpr std::uint32_t kOpaque = 0xff000000u;
constexpr std::array<int, 3> kChannelShifts = {0, 8, 16};

}  // namespace

// Blends every coverage once, so that stamping needs only a table lookup per covered pixel.
TextInk::TextInk(std::uint32_t paper, std::uint32_t ink) : paper_(paper), ink_(ink) {
    for (std::uint32_t a = 0; a < colourOf_.size(); ++a) {
        std::uint32_t colour = kOpaque;
        for (const int shift : kChannelShifts) {
            const std::uint32_t p = channel(paper_, shift);
            const std::uint32_t i = channel(ink_, shift);
            // Adding 127 before dividing rounds to the nearest level: paper 255, ink 0 and
            // coverage 128 give (32385 + 127) / 255 = 127. Coverages 0 and 255 give exactly paper
            // and ink.
            colour |= ((p * (255 - a) + i * a + 127) / 255) << shift;
        }
        colourOf_[a] = colour;
    }
}

bool TextInk::stamp(const pixels::PixelRows& rows, const TextMask& mask, int x0, int y0) const {
    bool changed = false;
    for (const CoveredPixel& c : mask.covered) {
        const int x = x0 + c.x;
        const int y = y0 + c.y;
        if (!rows.contains(x, y)) continue;
        std::uint32_t& pixel = rows.at(x, y);
        const std::uint32_t wanted = colourOf_[c.coverage];
        // Already the colour asked for, as where the same text was stamped before.
        if (pixel == wanted) continue;
        std::uint32_t result = kOpaque;
        for (const int shift : kChannelShifts) {
            const std::uint32_t have = channel(pixel, shift);
            const std::uint32_t want = channel(wanted, shift);
            // The direction is chosen per channel, since an ink may be darker than its paper in
            // one and lighter in another. With black on white, a channel at 100 asked for 127
            // stays at 100, so overlapping faint edges never lighten earlier ink.
            const bool darkInk = channel(ink_, shift) < channel(paper_, shift);
            result |= (darkInk ? std::min(have, want) : std::max(have, want)) << shift;
        }
        // The pixel may already be past the wanted colour in every channel; that counts as no
        // change.
        if (pixel == result) continue;
        pixel = result;
        changed = true;
    }
    return changed;
}
