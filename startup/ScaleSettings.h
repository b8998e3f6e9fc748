// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The scale and font-resolution settings that Qt reads (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI and, on X11, the X resource Xft.dpi),
// each on its own and as the one scale they make together: the variables
// before Qt sees them, Xft.dpi once Qt is up and before the window is made. Qt hangs or crashes at
// a factor of 0, -1, nan, inf or 1e9, and makes a window past X11's 32767 pixels black; a value it
// cannot use is refused instead, with a line naming it.
namespace ScaleSettings {

// Where a setting is looked up: the value, or null when it is not set.
using Lookup = std::function<const char*(const char*)>;

inline constexpr const char* kFactor = "QT_SCALE_FACTOR";
inline constexpr const char* kScreenFactors = "QT_SCREEN_SCALE_FACTORS";
inline constexpr const char* kFontDpi = "QT_FONT_DPI";
// Looked up like the variables: the X resource, read once Qt is up (XResources).
inline constexpr const char* kXftDpi = "Xft.dpi";

// The widest factor the window can have and still fit X11's 16-bit window
// coordinates (422 dips high at 64 is 27008 pixels); the narrowest that keeps
// its 17-dip button a few pixels high.
inline constexpr double kMinFactor = 0.125;
inline constexpr double kMaxFactor = 64.0;
// Qt scales the whole window by the font resolution over 96 dots per inch:
// above 96 as a scale factor, below it as a smaller text and layout, which
// Qt draws right and the form cannot be shrunk below a quarter of.
inline constexpr double kDesignDpi = 96.0;
inline constexpr double kMinFontDpi = kDesignDpi / 4;
inline constexpr double kMaxFontDpi = kDesignDpi * kMaxFactor;

// A whole decimal number, as Qt reads one; nothing for anything else.
[[nodiscard]] std::optional<double> number(std::string_view text);

// One entry of QT_SCREEN_SCALE_FACTORS ("2" or "DP-1=2"): the screen's name,
// empty where the entry stands for the screen at its place in the list.
struct ScreenFactor {
    std::string name;
    std::optional<double> factor;
    std::string_view text;  // the factor as written
};
// Every entry of a list such as "2;1" or "DP-1=2;HDMI-1=1;", empty ones left out.
[[nodiscard]] std::vector<ScreenFactor> screenFactors(std::string_view list);

// Empty when every setting can be used, as set or unset; otherwise the line
// to write: "plotform: QT_SCALE_FACTOR='0' cannot be used: ...".
[[nodiscard]] std::optional<std::string> refusal(const Lookup& lookup);
// The same, in the program's own environment, before Qt starts.
[[nodiscard]] std::optional<std::string> refusal();
// The same, in the environment as Qt was left to read it, and with the X
// resource Xft.dpi as Qt's X11 platform read it: once Qt is up.
[[nodiscard]] std::optional<std::string> refusal(const std::optional<std::string>& xftDpi);

}  // namespace ScaleSettings
