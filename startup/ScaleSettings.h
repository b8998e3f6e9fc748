// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

// The scale and font-resolution settings that Qt reads from the environment
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI), checked before Qt
// sees them. Qt hangs or crashes at a factor of 0, -1, nan, inf or 1e9; a
// value it cannot use is refused instead, with a line naming it.
namespace ScaleSettings {

// Where a setting is looked up: the value, or null when it is not set.
using Lookup = std::function<const char*(const char*)>;

// The widest factor the window can have and still fit X11's 16-bit window
// coordinates (422 dips high at 64 is 27008 pixels); the narrowest that keeps
// its 17-dip button a few pixels high.
inline constexpr double kMinFactor = 0.125;
inline constexpr double kMaxFactor = 64.0;
// A font resolution of 96 dots per inch scaled by those factors.
inline constexpr double kMinFontDpi = 96.0 * kMinFactor;
inline constexpr double kMaxFontDpi = 96.0 * kMaxFactor;

// Empty when every setting can be used, as set or unset; otherwise the line
// to write: "plotform: QT_SCALE_FACTOR=0 cannot be used: ...".
[[nodiscard]] std::optional<std::string> refusal(const Lookup& lookup);
// The same, in the program's own environment.
[[nodiscard]] std::optional<std::string> refusal();

}  // namespace ScaleSettings
