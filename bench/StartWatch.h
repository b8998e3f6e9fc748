// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

#include <QRect>

#include <xcb/xcb.h>

#include "bench/XConnection.h"

// When a window started by exec showed what a person waits for, from the
// X server's side: mapped, first painted, and after a click of its button
// the first ink at the picture's origin. The map is timed as its event
// arrives; the frame and the ink when the server's pixels are first seen to
// hold them; all from the moment before exec or before the click. Then what
// a Tab from one control to the other costs the server.
struct StartTimes {
    double mappedMs = 0.0;
    double paintedMs = 0.0;
    double clickToInkMs = 0.0;
    // The program's resident set after the click.
    std::uint64_t residentKiB = 0;
    // The pixels drawn into the window for one Tab, at 4 bytes each: what
    // its backing store put to the server, whatever the way.
    std::uint64_t tabBytes = 0;
};

// Starts programs with the program's layout on one display and times them,
// their windows `ratio` device pixels to the dip. Does not own the connection.
class StartWatch {
  public:
    StartWatch(const XConnection& x, int ratio);

    // Runs the program once; nothing when it does not get that far, with `failure` said.
    [[nodiscard]] std::optional<StartTimes> run(const std::string& program, std::string& failure);

  private:
    using Clock = std::chrono::steady_clock;
    struct FreeEvent {
        void operator()(xcb_generic_event_t* event) const;
    };
    using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

    // The next event before the deadline; null when none came.
    [[nodiscard]] Event next(Clock::time_point deadline) const;
    // Takes every event until the deadline, acknowledging damage.
    void drain(Clock::time_point deadline) const;
    // Watches a new top-level window, its map and its damage; the window, or
    // none where it is not one to watch.
    [[nodiscard]] xcb_window_t track(const xcb_generic_event_t& event) const;
    // The window is the launched program's, and mapped.
    [[nodiscard]] bool mappedWindowOf(xcb_window_t window, pid_t pid) const;
    // Waits for damage to the window after which `shows` holds; when it was first seen to.
    [[nodiscard]] std::optional<Clock::time_point> awaitDamageUntil(
        xcb_window_t window, Clock::time_point deadline, const std::function<bool()>& shows) const;
    [[nodiscard]] bool painted(xcb_window_t window) const;
    [[nodiscard]] bool inkAtOrigin(xcb_window_t window) const;
    // The pixels drawn into the window, at 4 bytes each, for each of a few
    // Tabs after the first.
    [[nodiscard]] std::uint64_t bytesPerTab(xcb_window_t window) const;
    // A rectangle of the layout, in dips, in the window's device pixels.
    [[nodiscard]] QRect inDevicePixels(QRect dips) const;

    const XConnection* x_;
    xcb_atom_t pidAtom_;
    int ratio_;
    QRect client_;
    QRect picture_;
    QRect com1_;
};
