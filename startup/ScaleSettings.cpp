// SPDX-License-Identifier: MIT
#include "startup/ScaleSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace ScaleSettings {
namespace {

constexpr std::string_view kSpaces = " \t\n\r\f\v";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// A whole decimal number, as Qt reads one; nothing for anything else.
std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool within(std::optional<double> value, double low, double high) {
    return value && std::isfinite(*value) && *value >= low && *value <= high;
}

std::string refused(std::string_view name, std::string_view value, std::string_view rule) {
    std::string line = "plotform: ";
    line.append(name).append("=").append(value).append(" cannot be used: ").append(rule);
    return line;
}

std::string factorRule() {
    return "a scale factor must be a number from " + std::to_string(kMinFactor).substr(0, 5) +
           " to " + std::to_string(static_cast<int>(kMaxFactor));
}

// QT_SCREEN_SCALE_FACTORS: "2;1" or "DP-1=2;HDMI-1=1", one factor a screen.
std::optional<double> largestScreenFactor(std::string_view list, bool& usable) {
    usable = true;
    std::optional<double> largest;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        std::string_view entry = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        if (trimmed(entry).empty()) continue;
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos) entry = entry.substr(equals + 1);
        const std::optional<double> factor = number(entry);
        if (!within(factor, kMinFactor, kMaxFactor)) {
            usable = false;
            return std::nullopt;
        }
        if (!largest || *factor > *largest) largest = factor;
    }
    return largest;
}

}  // namespace

std::optional<std::string> refusal(const Lookup& lookup) {
    constexpr std::string_view kFactor = "QT_SCALE_FACTOR";
    constexpr std::string_view kScreens = "QT_SCREEN_SCALE_FACTORS";
    constexpr std::string_view kFontDpi = "QT_FONT_DPI";
    // Qt takes an empty setting for an unset one.
    const auto setting = [&lookup](std::string_view name) -> std::optional<std::string_view> {
        const char* value = lookup(name.data());
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string_view(value);
    };

    std::optional<double> factor;
    if (const auto value = setting(kFactor)) {
        factor = number(*value);
        if (!within(factor, kMinFactor, kMaxFactor)) {
            return refused(kFactor, *value, factorRule());
        }
    }
    if (const auto value = setting(kScreens)) {
        bool usable = true;
        const std::optional<double> screen = largestScreenFactor(*value, usable);
        if (!usable) return refused(kScreens, *value, factorRule() + ", one a screen");
        // Qt multiplies the two.
        if (factor && screen && *factor * *screen > kMaxFactor) {
            return refused(kScreens, *value,
                           "with QT_SCALE_FACTOR=" + std::string(*setting(kFactor)) +
                               " the window would be scaled past " +
                               std::to_string(static_cast<int>(kMaxFactor)));
        }
    }
    if (const auto value = setting(kFontDpi)) {
        if (!within(number(*value), kMinFontDpi, kMaxFontDpi)) {
            return refused(kFontDpi, *value,
                           "a font resolution must be a number of dots per inch from " +
                               std::to_string(static_cast<int>(kMinFontDpi)) + " to " +
                               std::to_string(static_cast<int>(kMaxFontDpi)));
        }
    }
    return std::nullopt;
}

std::optional<std::string> refusal() {
    return refusal([](const char* name) -> const char* {
        return std::getenv(name);  // NOLINT(concurrency-mt-unsafe): before any thread starts
    });
}

}  // namespace ScaleSettings
