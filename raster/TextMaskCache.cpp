// SPDX-License-Identifier: MIT
#include "raster/TextMaskCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

// Renders each distinct text once in a font and keeps its covered pixels, so that drawing the text
// again needs no font work. maskOf looks through the kept masks, and for a new text calls render,
// which draws black on a transparent image and passes it to coveredPixels for its alpha. Masks are
// sized in dips, their covered pixels in device pixels; the ratio links the two.
TextMaskCache::TextMaskCache(const QFont& font, double devicePixelRatio)
    : font_(font), ratio_(devicePixelRatio), metricsDevice_(1, 1, QImage::Format_RGB32) {
    // The vector never holds more than kCapacity masks, so push_back never moves them: a pointer
    // from maskOf stays good until a new text finds the cache full and clears it.
    masks_.reserve(kCapacity);
}

double TextMaskCache::lineSpacing() {
    if (!lineSpacing_) lineSpacing_ = QFontMetricsF(font_, &metricsDevice_).lineSpacing();
    return *lineSpacing_;
}

const TextMask* TextMaskCache::maskOf(std::string_view text) {
    const auto found = std::find_if(masks_.begin(), masks_.end(), [text](const TextMask& mask) {
        return mask.text == text;
    });
    if (found != masks_.end()) return &*found;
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
    // Ink may reach past the advance, as in a slanted letter, so the wider wins: advance 20.3 and
    // right edge 21.6 give 22. At least 1, as an image of zero width would be null.
    mask.width =
        std::max(1, static_cast<int>(std::ceil(std::max(metrics.horizontalAdvance(string),
                                                        metrics.boundingRect(string).right()))));
    mask.height = std::max(1, static_cast<int>(std::ceil(metrics.height())));

    // Rounded up so that a part pixel has room: 21 dips at ratio 1.5 are 31.5, so 32 pixels.
    QImage image(static_cast<int>(std::ceil(mask.width * ratio_)),
                 static_cast<int>(std::ceil(mask.height * ratio_)),
                 QImage::Format_ARGB32_Premultiplied);
    // A QImage whose memory is refused is null.
    if (image.isNull()) return std::nullopt;
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::transparent);
    {
        // The painter must be gone before the image is read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent puts the line's top at 0.
        painter.drawText(QPointF(0.0, metrics.ascent()), string);
    }
    std::optional<std::vector<CoveredPixel>> covered = coveredPixels(image);
    if (!covered) return std::nullopt;
    mask.covered = std::move(*covered);
    return mask;
}

std::optional<std::vector<CoveredPixel>> coveredPixels(const QImage& rendered) {
    const QImage coverage = rendered.convertToFormat(QImage::Format_Alpha8);
    if (coverage.isNull()) return std::nullopt;
    std::vector<CoveredPixel> covered;
    for (int y = 0; y < coverage.height(); ++y) {
        // Asked for row by row, as Qt pads rows to four bytes.
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < coverage.width(); ++x) {
            if (line[x] == 0) continue;
            covered.push_back(
                {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), line[x]});
        }
    }
    return covered;
}
