// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The X resources, as Qt's X11 platform reads them when it starts: the text
// of the RESOURCE_MANAGER property on the root window of the display's
// default screen (what xrdb loads), one "name:\tvalue" a line, the last line
// for a name winning. Read through Qt's own connection once Qt has opened
// the display, and before the window is made: a setting the window could not
// be shown at (Xft.dpi) is refused there.
class XResources {
  public:
    // Before QApplication, which takes -display out of the command line: the
    // screen of the display Qt opens whose root holds the resources.
    XResources(int argc, char** argv);

    // Once QApplication is made: the value of resource `name` where Qt's
    // platform is X11 and it is set; nothing otherwise.
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const;

    // The value of resource `name` in the property's text `resources`.
    [[nodiscard]] static std::optional<std::string> find(std::string_view resources,
                                                         std::string_view name);

  private:
    int screen_ = 0;
};
