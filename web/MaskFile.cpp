// SPDX-License-Identifier: MIT
#include "web/MaskFile.h"

#include <algorithm>
#include <bit>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// Decodes a masks file into two colour numbers and, for each ratio, the covered pixels of its
// texts. One Reader carries the position through the signature, the header, the ratios and their
// masks, so the order of the reads is the file's layout. A read past the end makes the Reader fail
// for good, and the file is then refused whole.
constexpr std::string_view kMagic = "PFMASKS1";

// Reads the file front to back; once short, every read gives nothing.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] bool ok() const { return ok_; }

    template <class Number>
    Number number() {
        if (!has(sizeof(Number))) return Number{};
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Number); ++i) {
            // The lowest byte comes first whatever the host's order: 01 02 read as 16 bits is
            // 0x0201.
            value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8U * i);
        }
        at_ += sizeof(Number);
        if constexpr (std::is_floating_point_v<Number>) {
            return std::bit_cast<Number>(value);
        } else {
            return static_cast<Number>(value);
        }
    }

    std::uint32_t leb128() {
        constexpr unsigned kLow7 = 0x7fU;
        constexpr unsigned kMore = 0x80U;
        std::uint32_t value = 0;
        // Seven bits a byte, lowest first, in at most five bytes: AC 02 gives 44 + (2 << 7) = 300.
        // Running short yields a zero byte, which ends the loop with ok_ already false.
        for (unsigned shift = 0; shift < 32U; shift += 7U) {
            const auto byte = number<std::uint8_t>();
            value |= (byte & kLow7) << shift;
            if ((byte & kMore) == 0) return value;
        }
        ok_ = false;
        return 0;
    }

    std::string_view text(std::size_t size) {
        if (!has(size)) return {};
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + at_);
        at_ += size;
        return {start, size};
    }

  private:
    bool has(std::size_t size) {
        // at_ never passes the size, so the subtraction cannot wrap, where at_ + size could for a
        // huge length.
        ok_ = ok_ && bytes_.size() - at_ >= size;
        return ok_;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::optional<TextMask> readMask(Reader& in) {
    TextMask mask;
    mask.text = std::string(in.text(in.number<std::uint32_t>()));
    mask.width = in.number<std::uint16_t>();
    mask.height = in.number<std::uint16_t>();
    const std::uint32_t columns = in.number<std::uint16_t>();
    const std::uint32_t runs = in.number<std::uint32_t>();
    std::uint32_t end = 0;
    for (std::uint32_t run = 0; run < runs && in.ok() && columns > 0; ++run) {
        // Each run starts at a gap from the last one's end, counting cells row by row. With 10
        // columns, a first gap of 12 and a length of 3 cover cells 12 to 14, x 2 to 4 in row 1;
        // the next gap counts from 15.
        const std::uint32_t first = end + in.leb128();
        const std::uint32_t length = in.leb128();
        for (std::uint32_t at = first; at < first + length && in.ok(); ++at) {
            mask.covered.push_back({static_cast<std::uint16_t>(at % columns),
                                    static_cast<std::uint16_t>(at / columns),
                                    in.number<std::uint8_t>()});
        }
        end = first + length;
    }
    if (!in.ok()) return std::nullopt;
    return mask;
}

}  // namespace

// The pointer is into masks_, so it holds only while that vector is unchanged.
const TextMask* RatioMasks::maskOf(std::string_view text) {
    const auto found = std::find_if(masks_.begin(), masks_.end(), [text](const TextMask& mask) {
        return mask.text == text;
    });
    return found == masks_.end() ? nullptr : &*found;
}

std::optional<MaskFile> readMaskFile(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    if (in.text(kMagic.size()) != kMagic) return std::nullopt;
    MaskFile file;
    file.paper = in.number<std::uint32_t>();
    file.ink = in.number<std::uint32_t>();
    const auto ratios = in.number<std::uint32_t>();
    // Testing ok() here keeps a huge count in a short file from looping on zeros.
    for (std::uint32_t r = 0; r < ratios && in.ok(); ++r) {
        const auto ratio = in.number<double>();
        const auto lineSpacing = in.number<double>();
        const auto texts = in.number<std::uint32_t>();
        std::vector<TextMask> masks;
        for (std::uint32_t t = 0; t < texts && in.ok(); ++t) {
            std::optional<TextMask> mask = readMask(in);
            if (!mask) return std::nullopt;
            masks.push_back(std::move(*mask));
        }
        file.ratios.emplace_back(ratio, lineSpacing, std::move(masks));
    }
    if (!in.ok()) return std::nullopt;
    return file;
}
