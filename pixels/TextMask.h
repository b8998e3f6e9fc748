// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts as the picture prints them: rendered once per text, antialiased, in
// the picture's font at its device pixel ratio, by whoever has the font;
// TextInk stamps them into the pixels.

// A mask pixel with some coverage; most of a text's box has none.
struct CoveredPixel {
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t coverage;
};

// One rendered text: the pixels it covers (device pixels from the box's
// top-left corner) and its box in device-independent pixels (dips).
struct TextMask {
    std::string text;
    int width = 0;
    int height = 0;
    std::vector<CoveredPixel> covered;
};

// Where a pixel surface finds the masks of the texts it prints.
class TextMasks {
  public:
    TextMasks() = default;
    TextMasks(const TextMasks&) = default;
    TextMasks(TextMasks&&) = default;
    TextMasks& operator=(const TextMasks&) = default;
    TextMasks& operator=(TextMasks&&) = default;
    virtual ~TextMasks() = default;

    // The text's mask; null when there was no memory to make it.
    [[nodiscard]] virtual const TextMask* maskOf(std::string_view text) = 0;
    // One line of the font, in dips.
    [[nodiscard]] virtual double lineSpacing() = 0;
};
