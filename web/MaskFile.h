// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "pixels/TextMask.h"

// The texts' masks plot-masks rendered with Qt at one pixel ratio, as a
// pixel surface asks for them: a text the file does not hold has no mask.
class RatioMasks final : public TextMasks {
  public:
    RatioMasks(double ratio, double lineSpacing, std::vector<TextMask> masks)
        : ratio_(ratio), lineSpacing_(lineSpacing), masks_(std::move(masks)) {}

    [[nodiscard]] const TextMask* maskOf(std::string_view text) override;
    [[nodiscard]] double lineSpacing() override { return lineSpacing_; }
    [[nodiscard]] double ratio() const { return ratio_; }

  private:
    double ratio_;
    double lineSpacing_;
    std::vector<TextMask> masks_;
};

// The whole file (its layout is in tools/plot-masks.cpp): the picture's
// colours and the masks at every ratio the page offers, smallest first.
struct MaskFile {
    std::uint32_t paper = 0;
    std::uint32_t ink = 0;
    std::vector<RatioMasks> ratios;
};

// Nothing when the bytes are not such a file, or end short.
[[nodiscard]] std::optional<MaskFile> readMaskFile(std::span<const std::uint8_t> bytes);
