// SPDX-License-Identifier: MIT
#include "startup/ShownText.h"

#include <cstdint>

namespace ShownText {
namespace {

constexpr std::string_view kCut = "...";

// How long a UTF-8 sequence that starts with `lead` is: 0 for a byte no
// valid sequence starts with.
std::size_t lengthAfter(std::uint8_t lead) {
    if (lead < 0x80U) return 1;
    if (lead >= 0xC2U && lead <= 0xDFU) return 2;
    if (lead >= 0xE0U && lead <= 0xEFU) return 3;
    if (lead >= 0xF0U && lead <= 0xF4U) return 4;
    return 0;
}

// The length of the UTF-8 sequence that `text` starts with, or 0 where it
// starts with a byte that no valid sequence starts with or is cut short.
std::size_t sequenceLength(std::string_view text) {
    const std::size_t length = lengthAfter(static_cast<std::uint8_t>(text.front()));
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<std::uint8_t>(text[i]) & 0xC0U) != 0x80U) return 0;
    }
    return length;
}

// U+0080 to U+009F, the C1 controls: two bytes, C2 80 to C2 9F.
bool isC1Control(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<std::uint8_t>(sequence[0]) == 0xC2U &&
           static_cast<std::uint8_t>(sequence[1]) <= 0x9FU;
}

void appendByteEscape(std::string& out, char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    const auto value = static_cast<std::uint8_t>(byte);
    out.append("\\x");
    out.push_back(kDigits[value >> 4U]);
    out.push_back(kDigits[value & 0x0FU]);
}

// One ASCII character as shown: itself, or its escape.
void appendAscii(std::string& out, char c, bool quoting) {
    switch (c) {
        case '\n':
            out.append("\\n");
            return;
        case '\t':
            out.append("\\t");
            return;
        case '\r':
            out.append("\\r");
            return;
        case '\\':
            out.append("\\\\");
            return;
        case '\'':
            out.append(quoting ? "\\'" : "'");
            return;
        default:
            break;
    }
    const auto value = static_cast<std::uint8_t>(c);
    if (value < 0x20U || value == 0x7FU) {
        appendByteEscape(out, c);
    } else {
        out.push_back(c);
    }
}

std::string shown(std::string_view value, bool quoting) {
    std::string out;
    std::size_t characters = 0;
    while (!value.empty()) {
        if (characters == kShownCharacters) {
            out.append(kCut);
            break;
        }
        const std::size_t length = sequenceLength(value);
        const std::string_view sequence = value.substr(0, length == 0 ? 1 : length);
        if (length == 1) {
            appendAscii(out, sequence.front(), quoting);
        } else if (length == 0 || isC1Control(sequence)) {
            for (const char byte : sequence) appendByteEscape(out, byte);
        } else {
            out.append(sequence);
        }
        value.remove_prefix(sequence.size());
        ++characters;
    }
    return out;
}

}  // namespace

std::string quoted(std::string_view value) {
    return "'" + shown(value, true) + "'";
}

std::string printable(std::string_view value) {
    return shown(value, false);
}

}  // namespace ShownText
