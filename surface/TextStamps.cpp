// SPDX-License-Identifier: MIT
#include "surface/TextStamps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace {

// Renders texts into coverage masks, caches them by text, and stamps them into 32-bit pixels.
// TextMaskCache does the slow part, painting and scanning, once per cached text. TextInk works out
// one colour for each of the 256 coverages at construction, so stamping needs only a table lookup
// and a comparison per channel. Mask offsets are device pixels, and so is the corner passed to
// stamp.
std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

constexpr std::uint32_t kOpaque = 0xff000000u;
// The alpha byte at shift 24 is left out: results start from kOpaque, so whatever alpha paper or
// ink carries is ignored.
constexpr std::array<int, 3> kChannelShifts = {0, 8, 16};

}  // namespace

TextMaskCache::TextMaskCache(const QFont& font, double devicePixelRatio)
    : font_(font), ratio_(devicePixelRatio), metricsDevice_(1, 1, QImage::Format_RGB32) {
    masks_.reserve(kCapacity);
}

double TextMaskCache::lineSpacing() {
    if (!lineSpacing_) lineSpacing_ = QFontMetricsF(font_, &metricsDevice_).lineSpacing();
    return *lineSpacing_;
}

// The pointer is good until a miss on a full cache clears all masks, so use it before asking for
// further texts.
const TextMask* TextMaskCache::maskOf(std::string_view text) {
    const auto found = std::find_if(masks_.begin(), masks_.end(), [text](const TextMask& mask) {
        return mask.text == text;
    });
    if (found != masks_.end()) return &*found;
    // Rendered before the cache is touched, so a failure leaves the masks already held in place.
    std::optional<TextMask> rendered = render(text);
    if (!rendered) return nullptr;
    // Only a program printing ever new texts gets here; it starts afresh.
    if (masks_.size() == kCapacity) masks_.clear();
    masks_.push_back(std::move(*rendered));
    return &masks_.back();
}

std::optional<TextMask> TextMaskCache::render(std::string_view text) const {
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF metrics(font_, &metricsDevice_);
    TextMask mask;
    mask.text = std::string(text);
    mask.width =
        std::max(1, static_cast<int>(std::ceil(std::max(metrics.horizontalAdvance(string),
                                                        metrics.boundingRect(string).right()))));
    mask.height = std::max(1, static_cast<int>(std::ceil(metrics.height())));

    // Rounded up so that the box fits whole: 11 dips at ratio 1.5 need 16.5 pixels and get 17.
    QImage image(static_cast<int>(std::ceil(mask.width * ratio_)),
                 static_cast<int>(std::ceil(mask.height * ratio_)),
                 QImage::Format_ARGB32_Premultiplied);
    // A QImage whose memory is refused is null.
    if (image.isNull()) return std::nullopt;
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent puts the top of the line at the top of the
        // image.
        painter.drawText(QPointF(0.0, metrics.ascent()), string);
    }
    const QImage coverage = image.convertToFormat(QImage::Format_Alpha8);
    if (coverage.isNull()) return std::nullopt;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < coverage.width(); ++x) {
            if (line[x] == 0) continue;
            mask.covered.push_back(
                {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), line[x]});
        }
    }
    return mask;
}

TextInk::TextInk(std::uint32_t paper, std::uint32_t ink) : paper_(paper), ink_(ink) {
    for (std::uint32_t a = 0; a < colourOf_.size(); ++a) {
        std::uint32_t colour = kOpaque;
        for (const int shift : kChannelShifts) {
            const std::uint32_t p = channel(paper_, shift);
            const std::uint32_t i = channel(ink_, shift);
            // Adding 127 rounds to nearest. Paper 255, ink 0 and coverage 128 give (255 * 127 +
            // 127) / 255 = 127, while coverages 0 and 255 give exactly paper and ink. The result
            // stays within 255 and cannot spill into the next channel.
            colour |= ((p * (255 - a) + i * a + 127) / 255) << shift;
        }
        colourOf_[a] = colour;
    }
}

raster::Bounds TextInk::stamp(const raster::PixelRows& rows, const TextMask& mask, int x0,
                              int y0) const {
    raster::Bounds changed;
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
            // Decided per channel, as an ink may be darker than the paper in red and lighter in
            // blue. With paper 255 and ink 0, a channel at 100 that is asked for 127 stays at 100.
            const bool darkInk = channel(ink_, shift) < channel(paper_, shift);
            result |= (darkInk ? std::min(have, want) : std::max(have, want)) << shift;
        }
        // Differs from the wanted colour yet is already as far or further in each channel, so it
        // does not count as changed.
        if (pixel == result) continue;
        pixel = result;
        changed.add(x, y);
    }
    return changed;
}
