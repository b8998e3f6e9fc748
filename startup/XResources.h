// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The X resources, as Qt's X11 platform reads them when it starts: the text
// of the RESOURCE_MANAGER property on the root window of the display's
// default screen (what xrdb loads), one "name:\tvalue" a line. Read here
// before Qt starts, so that a setting the window could not be shown at
// (Xft.dpi) is refused before a window is made.
namespace XResources {

// The value of resource `name` on the X display `display` (empty: as DISPLAY
// names it), the last line for it winning, as in Qt. Nothing where it is not
// set or the display cannot be opened; Qt then says why, on its own try.
[[nodiscard]] std::optional<std::string> read(const std::string& display, std::string_view name);

// The value of resource `name` in the property's text `resources`.
[[nodiscard]] std::optional<std::string> find(std::string_view resources, std::string_view name);

}  // namespace XResources
