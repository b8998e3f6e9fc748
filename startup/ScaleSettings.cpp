// SPDX-License-Identifier: MIT
#include "startup/ScaleSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "startup/ShownText.h"

namespace ScaleSettings {
namespace {

// Checks the scale settings in turn and builds the line that refuses the first one that cannot be
// used. Each refusal() overload ends in the one taking a Lookup, which reads settings through
// Settings, parses them with number() and screenFactors(), and tests them with within(). A value
// is first held to its own range, then multiplied by QT_SCALE_FACTOR where that is set, since two
// values that pass alone can be too large together. Nothing is kept between calls.
constexpr std::string_view kSpaces = " \t\n\r\f\v";

// Returns a view into the same text. Text of spaces alone leaves early, before npos could enter
// the subtraction.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Both bounds are allowed. A missing value, nan and inf all fail.
bool within(std::optional<double> value, double low, double high) {
    return value && std::isfinite(*value) && *value >= low && *value <= high;
}

// A setting as our lines name it: QT_SCALE_FACTOR='2', the X resource Xft.dpi='192'.
std::string named(std::string_view name, std::string_view value) {
    // Compares the characters, not the pointers, as one side is a string_view.
    std::string text = name == kXftDpi ? "the X resource " : "";
    return text.append(name).append("=").append(ShownText::quoted(value));
}

std::string refused(std::string_view name, std::string_view value, std::string_view rule) {
    std::string line = "plotform: ";
    return line.append(named(name, value)).append(" cannot be used: ").append(rule);
}

// to_string() writes 0.125 as "0.125000"; the first five characters drop the zeros. A lower bound
// with more digits would be cut short here.
std::string factorRule() {
    return "a scale factor must be a number from " + std::to_string(kMinFactor).substr(0, 5) +
           " to " + std::to_string(static_cast<int>(kMaxFactor));
}

// With the present constants this reads from 24 to 6144.
std::string fontDpiRule() {
    return "a font resolution must be a number of dots per inch from " +
           std::to_string(static_cast<int>(kMinFontDpi)) + " to " +
           std::to_string(static_cast<int>(kMaxFontDpi));
}

std::string pastTheTop(std::string_view factor) {
    return "with " + named(kFactor, factor) + " the window would be scaled past " +
           std::to_string(static_cast<int>(kMaxFactor));
}

// A setting as Qt takes it: an empty one is an unset one.
class Settings {
  public:
    // Keeps a reference: the Lookup must outlive this object.
    explicit Settings(const Lookup& lookup) : lookup_(lookup) {}
    // The view points into the string that the lookup returned and is good only as long as that
    // string is.
    [[nodiscard]] std::optional<std::string_view> operator()(const char* name) const {
        const char* value = lookup_(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string_view(value);
    }

  private:
    const Lookup& lookup_;
};

// The setting Qt takes the font resolution it scales the window by from:
// QT_FONT_DPI, or else Xft.dpi where Qt's X11 platform takes it (a number
// above 0; it passes over any other value). Null where neither is set.
const char* fontDpiSetting(const Settings& setting) {
    // QT_FONT_DPI wins even when it is no number, so that it is refused later rather than passed
    // over for Xft.dpi.
    if (setting(kFontDpi)) return kFontDpi;
    const auto xft = setting(kXftDpi);
    const std::optional<double> dpi = xft ? number(*xft) : std::nullopt;
    return dpi && *dpi > 0.0 ? kXftDpi : nullptr;
}

}  // namespace

// from_chars() takes neither leading spaces nor a plus sign, so both are removed first. It does
// parse "inf" and "nan", which is why callers still check the range.
std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "2x" gives nothing, as does a number too large for a double.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Names are copied, but each entry's text is a view into `list`, which must outlive the result.
std::vector<ScreenFactor> screenFactors(std::string_view list) {
    std::vector<ScreenFactor> entries;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        std::string_view entry = list.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last entry would be read for
        // ever.
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        if (trimmed(entry).empty()) continue;
        std::string_view name;
        const std::size_t equals = entry.find('=');
        // "DP-1=2" splits into the name "DP-1" and the text "2"; "DP-1=" is kept with no factor,
        // which refusal() then refuses.
        if (equals != std::string_view::npos) {
            name = entry.substr(0, equals);
            entry = entry.substr(equals + 1);
        }
        entries.push_back({std::string(name), number(entry), entry});
    }
    return entries;
}

std::optional<std::string> refusal(const Lookup& lookup) {
    const Settings setting(lookup);
    std::optional<double> factor;
    if (const auto value = setting(kFactor)) {
        factor = number(*value);
        if (!within(factor, kMinFactor, kMaxFactor)) return refused(kFactor, *value, factorRule());
    }
    // The largest factor a screen gets from QT_SCREEN_SCALE_FACTORS.
    std::optional<double> screen;
    if (const auto value = setting(kScreenFactors)) {
        for (const ScreenFactor& entry : screenFactors(*value)) {
            if (!within(entry.factor, kMinFactor, kMaxFactor)) {
                return refused(kScreenFactors, *value, factorRule() + ", one a screen");
            }
            // Reading the factor is sound here because within() has already turned away an entry
            // without one.
            screen = std::max(screen.value_or(*entry.factor), *entry.factor);
        }
        // Qt multiplies the two.
        if (factor && screen && *factor * *screen > kMaxFactor) {
            return refused(kScreenFactors, *value, pastTheTop(*setting(kFactor)));
        }
    }
    if (const char* name = fontDpiSetting(setting)) {
        const std::string_view value = *setting(name);
        const std::optional<double> dpi = number(value);
        if (!within(dpi, kMinFontDpi, kMaxFontDpi)) return refused(name, value, fontDpiRule());
        // Qt scales the window by the resolution over 96, and that by QT_SCALE_FACTOR.
        if (factor && *factor * (*dpi / kDesignDpi) > kMaxFactor) {
            return refused(name, value, pastTheTop(*setting(kFactor)));
        }
    }
    return std::nullopt;
}

std::optional<std::string> refusal(const std::optional<std::string>& xftDpi) {
    // Xft.dpi is never looked for in the environment: without a value it counts as unset. The
    // captured reference and c_str() need only last for this call.
    return refusal([&xftDpi](const char* name) -> const char* {
        if (std::string_view(name) == kXftDpi) return xftDpi ? xftDpi->c_str() : nullptr;
        return std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read on the window's thread
    });
}

std::optional<std::string> refusal() {
    return refusal(std::nullopt);
}

}  // namespace ScaleSettings
