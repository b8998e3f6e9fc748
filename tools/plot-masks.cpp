// SPDX-License-Identifier: MIT
// Writes the masks of every text a press prints, at each pixel ratio the web
// page offers, rendered as plot-render renders them (its font, its look, the
// offscreen platform), so that the page stamps the same pixels without Qt.
//   plot-masks FILE
// The file, all little-endian:
//   "PFMASKS1", u32 paper, u32 ink (0xffRRGGBB), u32 ratio count, then per ratio
//   f64 ratio, f64 line spacing in dips, u32 text count, then per text
//   u32 byte count and its UTF-8 bytes, u16 width and u16 height in dips,
//   u16 columns of its image, u32 run count, and per run of covered pixels
//   (row by row through the image) the pixels skipped since the last run and
//   the run's length, each a LEB128 number, then its coverage bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QPalette>

#include "drawing/FloatingPointEnvironment.h"
#include "plot/PlotScript.h"
#include "raster/TextMaskCache.h"
#include "recording/NumberText.h"
#include "recording/RecordingSurface.h"

namespace {

// The ratios the page draws at: the common screens' and a few more.
constexpr std::array<double, 6> kRatios{1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr std::string_view kMagic = "PFMASKS1";

// The distinct lines one press prints, in the order it first prints them.
std::vector<std::string> printedTexts() {
    PlotState state;
    RecordingSurface recording;
    if (runPlotScript(state, recording)) {
        static_cast<void>(std::fputs("plot-masks: the press failed\n", stderr));
        std::exit(EXIT_FAILURE);
    }
    std::vector<std::string> texts;
    for (const RecordingSurface::Call& call : recording.calls()) {
        const auto* print = std::get_if<RecordingSurface::PrintCall>(&call);
        if (print == nullptr) continue;
        std::vector<PrintItem> items;
        for (const RecordingSurface::Item& item : print->items) {
            std::visit(
                [&](const auto& value) {
                    items.emplace_back(PrintItem(value));
                },
                item);
        }
        std::string line;
        appendPrintText(line, items);
        if (std::find(texts.begin(), texts.end(), line) == texts.end()) texts.push_back(line);
    }
    return texts;
}

class Writer {
  public:
    void bytes(std::string_view text) { out_.append(text.data(), text.size()); }
    template <class Number>
    void number(Number value) {
        const auto raw = std::bit_cast<std::array<char, sizeof value>>(value);
        if constexpr (std::endian::native == std::endian::little) {
            out_.append(raw.data(), raw.size());
        } else {
            out_.append(raw.rbegin(), raw.rend());
        }
    }
    void text(std::string_view text) {
        number(static_cast<std::uint32_t>(text.size()));
        bytes(text);
    }
    void leb128(std::uint32_t value) {
        constexpr std::uint32_t kLow7 = 0x7f;
        constexpr std::uint32_t kMore = 0x80;
        while (value > kLow7) {
            out_.push_back(static_cast<char>((value & kLow7) | kMore));
            value >>= 7U;
        }
        out_.push_back(static_cast<char>(value));
    }
    [[nodiscard]] const std::string& written() const { return out_; }

  private:
    std::string out_;
};

// The image's columns, as TextMaskCache sizes it.
std::uint16_t columnsOf(const TextMask& mask, double ratio) {
    return static_cast<std::uint16_t>(std::ceil(mask.width * ratio));
}

void writeMask(Writer& out, const TextMask& mask, double ratio) {
    const std::uint32_t columns = columnsOf(mask, ratio);
    // Runs of neighbours in reading order, as indices into the image.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // first, length
    for (const CoveredPixel& pixel : mask.covered) {
        const std::uint32_t at = pixel.y * columns + pixel.x;
        if (!runs.empty() && runs.back().first + runs.back().second == at) {
            ++runs.back().second;
        } else {
            runs.emplace_back(at, 1);
        }
    }
    out.text(mask.text);
    out.number(static_cast<std::uint16_t>(mask.width));
    out.number(static_cast<std::uint16_t>(mask.height));
    out.number(static_cast<std::uint16_t>(columns));
    out.number(static_cast<std::uint32_t>(runs.size()));
    std::uint32_t end = 0;
    std::size_t next = 0;
    for (const auto& [first, length] : runs) {
        out.leb128(first - end);
        out.leb128(length);
        for (std::uint32_t i = 0; i < length; ++i) out.number(mask.covered[next++].coverage);
        end = first + length;
    }
}

std::uint32_t rgbOf(QPalette::ColorRole role) {
    return QGuiApplication::palette().color(role).rgb();
}

}  // namespace

// A build step: an allocation that fails ends it, and the build with it.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char* argv[]) {
    if (argc != 2) {
        static_cast<void>(std::fputs("usage: plot-masks FILE\n", stderr));
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    int qtArgc = 1;
    const QGuiApplication app(qtArgc, argv);
    const FloatingPointEnvironment ieee;
    const std::vector<std::string> texts = printedTexts();
    Writer out;
    out.bytes(kMagic);
    // The picture's paper and ink as plot-render takes them.
    out.number(rgbOf(QPalette::Base));
    out.number(rgbOf(QPalette::Text));
    out.number(static_cast<std::uint32_t>(kRatios.size()));
    for (const double ratio : kRatios) {
        TextMaskCache masks(QGuiApplication::font(), ratio);
        out.number(ratio);
        out.number(masks.lineSpacing());
        out.number(static_cast<std::uint32_t>(texts.size()));
        for (const std::string& text : texts) {
            const TextMask* mask = masks.maskOf(text);
            if (mask == nullptr) {
                static_cast<void>(std::fprintf(
                    stderr, "plot-masks: no memory for the mask of \"%s\"\n", text.c_str()));
                return EXIT_FAILURE;
            }
            writeMask(out, *mask, ratio);
        }
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(out.written().data(), static_cast<std::streamsize>(out.written().size()));
    file.close();
    if (!file) {
        static_cast<void>(std::fprintf(stderr, "plot-masks: cannot write %s\n", argv[1]));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
