// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

#include <xcb/xcb.h>

#include "bench/XConnection.h"

// When a window started by exec showed what a person waits for, from the
// X server's side: mapped, first painted, and after a click of its button
// the first ink at the picture's origin. The map is timed as its event
// arrives; the frame and the ink when the server's pixels are first seen to
// hold them; all from the moment before exec or before the click.
struct StartTimes {
    double mappedMs = 0.0;
    double paintedMs = 0.0;
    double clickToInkMs = 0.0;
    // The program's resident set after the click.
    std::uint64_t residentKiB = 0;
};

// Starts programs with the program's layout on one display and times them.
// Does not own the connection.
class StartWatch {
  public:
    explicit StartWatch(const XConnection& x);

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

    const XConnection* x_;
    xcb_atom_t pidAtom_;
};
