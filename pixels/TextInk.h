// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "pixels/PixelPrimitives.h"
#include "pixels/TextMask.h"

// Stamps masks in one ink on one paper. Each channel moves towards the colour
// its coverage asks for and never back, so a text stamped twice over itself
// looks as it did after once.
class TextInk {
  public:
    TextInk(std::uint32_t paper, std::uint32_t ink);

    // The mask's box with its top-left corner on device pixel (x0, y0); what
    // falls outside `rows` is cut off. Whether any pixel changed.
    [[nodiscard]] bool stamp(const pixels::PixelRows& rows, const TextMask& mask, int x0,
                             int y0) const;

  private:
    std::uint32_t paper_;
    std::uint32_t ink_;
    // The pixel each coverage asks for, from paper (0) to ink (255).
    std::array<std::uint32_t, 256> colourOf_{};
};
