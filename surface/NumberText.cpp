// SPDX-License-Identifier: MIT
#include "surface/NumberText.h"

#include <charconv>

#include "surface/FloatingPointEnvironment.h"

namespace {

template <class T>
std::string_view formatShortest(T value, std::span<char, kMaxNumberText> out) {
    // A caller's denormals-are-zero would read a subnormal as zero.
    const FloatingPointEnvironment ieee;
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // value of type T. That is why float has its own overload: 0.1f gives "0.1", but widened to
    // double it would give "0.10000000149011612".
    const auto [end, ec] = std::to_chars(out.data(), out.data() + out.size(), value);
    // The buffer holds the longest shortest form, so this cannot fail.
    if (ec != std::errc{}) {
        return {};
    }
    // A view into the caller's buffer, without a terminating zero; it is good only while that
    // buffer is.
    return {out.data(), static_cast<std::size_t>(end - out.data())};
}

}  // namespace

std::string_view formatNumber(float value, std::span<char, kMaxNumberText> out) {
    return formatShortest(value, out);
}

std::string_view formatNumber(double value, std::span<char, kMaxNumberText> out) {
    return formatShortest(value, out);
}

std::string numberText(float value) {
    std::array<char, kMaxNumberText> buffer{};
    return std::string(formatNumber(value, buffer));
}

std::string numberText(double value) {
    std::array<char, kMaxNumberText> buffer{};
    return std::string(formatNumber(value, buffer));
}

void appendPrintText(std::string& line, std::span<const PrintItem> items) {
    // Each part is added to the end of `line`; what it already held stays.
    writePrintText(items, [&line](std::string_view part) {
        line += part;
    });
}
