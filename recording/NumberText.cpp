// SPDX-License-Identifier: MIT
#include "recording/NumberText.h"

#include <charconv>

#include "drawing/FloatingPointEnvironment.h"

namespace {

template <class T>
std::string_view formatShortest(const T& value, std::span<char, kMaxNumberText> out) {
    // A caller's denormals-are-zero reads a subnormal as zero, the x87 cut to
    // 24 bits gives a double's digits wrong.
    const FloatingPointEnvironment ieee;
    const auto [end, ec] = std::to_chars(out.data(), out.data() + out.size(), value);
    // The buffer holds the longest shortest form, so this cannot fail.
    if (ec != std::errc{}) {
        return {};
    }
    return {out.data(), static_cast<std::size_t>(end - out.data())};
}

}  // namespace

std::string_view formatNumber(const float& value, std::span<char, kMaxNumberText> out) {
    return formatShortest(value, out);
}

std::string_view formatNumber(const double& value, std::span<char, kMaxNumberText> out) {
    return formatShortest(value, out);
}

std::string numberText(const float& value) {
    std::array<char, kMaxNumberText> buffer{};
    return std::string(formatNumber(value, buffer));
}

std::string numberText(const double& value) {
    std::array<char, kMaxNumberText> buffer{};
    return std::string(formatNumber(value, buffer));
}

void appendPrintText(std::string& line, std::span<const PrintItem> items) {
    writePrintText(items, [&line](std::string_view part) {
        line += part;
    });
}
