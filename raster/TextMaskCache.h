// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>

#include "pixels/TextMask.h"

// The texts' masks rendered in a Qt font.

// The pixels with some coverage in a text rendered in black on transparent.
// Nothing when its coverage could not be had: no memory to convert it, or
// no image at all. A text that covers no pixel is an empty list.
[[nodiscard]] std::optional<std::vector<CoveredPixel>> coveredPixels(const QImage& rendered);

// The masks of the texts printed so far. A press prints eleven distinct
// texts, so a small cache holds a figure's worth many times over.
class TextMaskCache final : public TextMasks {
  public:
    TextMaskCache(const QFont& font, double devicePixelRatio);

    // The text's mask, rendered the first time. Null when no image could be
    // had to render it in; nothing is kept then, so the next call tries again.
    [[nodiscard]] const TextMask* maskOf(std::string_view text) override;
    // One line of the font, in dips. Asked of the font on first need, as
    // loading a font is slow: a picture made before its window is shown asks nothing.
    [[nodiscard]] double lineSpacing() override;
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
