// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>

#include "surface/RasterPrimitives.h"

// Texts as the picture prints them: rendered once per text, antialiased, in
// the picture's font at its device pixel ratio, then stamped into its pixels.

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

// The masks of the texts printed so far. A press prints fourteen distinct
// texts, so a small cache holds a figure's worth many times over.
class TextMaskCache {
  public:
    TextMaskCache(const QFont& font, double devicePixelRatio);

    // The text's mask, rendered the first time. Null when no image could be
    // had to render it in; nothing is kept then, so the next call tries again.
    [[nodiscard]] const TextMask* maskOf(std::string_view text);
    // One line of the font, in dips. Asked of the font on first need, as
    // loading a font is slow: a picture made before its window is shown asks nothing.
    [[nodiscard]] double lineSpacing();
    // Texts whose masks are ready.
    [[nodiscard]] std::size_t size() const { return masks_.size(); }

  private:
    static constexpr std::size_t kCapacity = 64;

    [[nodiscard]] std::optional<TextMask> render(std::string_view text) const;

    QFont font_;
    double ratio_;
    // What the metrics are asked of: an image, as the masks are drawn into images.
    QImage metricsDevice_;
    std::optional<double> lineSpacing_;
    std::vector<TextMask> masks_;
};

// Stamps masks in one ink on one paper. Each channel moves towards the colour
// its coverage asks for and never back, so a text stamped twice over itself
// looks as it did after once.
class TextInk {
  public:
    TextInk(std::uint32_t paper, std::uint32_t ink);

    // The mask's box with its top-left corner on device pixel (x0, y0); what
    // falls outside `rows` is cut off. Returns the device pixels it changed.
    [[nodiscard]] raster::Bounds stamp(const raster::PixelRows& rows, const TextMask& mask, int x0,
                                       int y0) const;

  private:
    std::uint32_t paper_;
    std::uint32_t ink_;
    // The pixel each coverage asks for, from paper (0) to ink (255).
    std::array<std::uint32_t, 256> colourOf_{};
};
