// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

// A connection to the X display named by DISPLAY, with the DAMAGE and XTEST
// extensions the start-up clock needs, and the few requests it makes. Owns
// the connection and closes it when it goes.
class XConnection {
  public:
    XConnection();

    // Connected, with both extensions present and a Tab key.
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] xcb_connection_t* get() const { return connection_.get(); }
    [[nodiscard]] xcb_window_t root() const { return root_; }
    // The event code of DamageNotify.
    [[nodiscard]] std::uint8_t damageNotify() const { return damageNotify_; }
    [[nodiscard]] int fileDescriptor() const { return xcb_get_file_descriptor(get()); }

    [[nodiscard]] xcb_atom_t atom(const char* name) const;
    // A 32-bit property of a window, when it has one.
    [[nodiscard]] std::optional<std::uint32_t> cardinal(xcb_window_t window,
                                                        xcb_atom_t property) const;
    // The pixels of one row of a window (0x00RRGGBB), empty when it cannot be read.
    [[nodiscard]] std::vector<std::uint32_t> row(xcb_window_t window, int x, int y,
                                                 int width) const;
    // Whether the window is mapped (viewable or not); asked of the server, so
    // every event before the answer has been sent.
    [[nodiscard]] bool mapped(xcb_window_t window) const;
    // Where a point of the window lies on the root window.
    [[nodiscard]] std::optional<xcb_point_t> onRoot(xcb_window_t window, int x, int y) const;

    void selectEvents(xcb_window_t window, std::uint32_t mask) const;
    // Reports every change of the window's contents, one DamageNotify at a
    // time until the next acknowledge().
    void watchDamage(xcb_window_t window) const;
    // Reports every drawing into the window with its rectangle, unasked;
    // the damage's id, for forgetDamage().
    [[nodiscard]] std::uint32_t watchEveryDrawing(xcb_window_t window) const;
    void forgetDamage(std::uint32_t damage) const;
    void acknowledgeDamage(std::uint32_t damage) const;
    // Real pointer events, as a user's: to the point, then a press and a release of button 1.
    void movePointer(xcb_point_t at) const;
    void clickButton1(xcb_point_t at) const;
    // A real press and release of the Tab key, to whichever window has the focus.
    void pressTab() const;

  private:
    struct Closer {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };

    std::unique_ptr<xcb_connection_t, Closer> connection_;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t damageNotify_ = 0;
    xcb_keycode_t tab_ = 0;
    bool ok_ = false;
};
