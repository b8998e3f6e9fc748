// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "drawing/PrintItem.h"

// The text form of numbers on every surface and in every transcript: the
// shortest decimal that reads back to the same value in the number's own
// type, independent of the locale ("-0.8259999999999998", "0.564", "-0").

// Longest shortest-form of a double ("-2.2250738585072014e-308") with room to spare.
inline constexpr std::size_t kMaxNumberText = 32;

// Writes the number into `out` and returns the part written. Whatever the
// caller's floating-point modes, the text is the one the IEEE default gives.
// By reference, so that the value is first read there: a copy through the x87
// is exact on the processor, but not under every emulator's precision control.
std::string_view formatNumber(const float& value, std::span<char, kMaxNumberText> out);
std::string_view formatNumber(const double& value, std::span<char, kMaxNumberText> out);

std::string numberText(const float& value);
std::string numberText(const double& value);

// Hands the parts of a Print's line to `append` in order: each item in its
// text form, one space between items. Allocates nothing itself.
template <class Append>
void writePrintText(std::span<const PrintItem> items, Append&& append) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) append(std::string_view(" "));
        if (const auto* text = std::get_if<std::string_view>(&items[i])) {
            append(*text);
            continue;
        }
        std::array<char, kMaxNumberText> number{};
        if (const auto* single = std::get_if<float>(&items[i])) {
            append(formatNumber(*single, number));
        } else {
            append(formatNumber(std::get<double>(items[i]), number));
        }
    }
}

// Appends the items as a Print writes them.
void appendPrintText(std::string& line, std::span<const PrintItem> items);
