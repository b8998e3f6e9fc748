// SPDX-License-Identifier: MIT
#include "bench/StartWatch.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <xcb/damage.h>

#include "app/PlotForm.h"
#include "bench/LaunchedProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPhaseLimit = std::chrono::seconds(20);
// After the first frame, as long as a person takes at the least to reach for the button.
constexpr auto kSettle = std::chrono::milliseconds(500);
// The pointer rests on the button before it is pressed, as a person's does.
constexpr auto kHover = std::chrono::milliseconds(100);
// Often enough to time a click to a tenth of a millisecond or so, rarely
// enough to leave the server to the program between looks.
constexpr auto kRecheck = std::chrono::microseconds(250);
constexpr long kNanosecondsPerSecond = 1'000'000'000;
// Where the first frame's paper is looked for, from the picture's corner: past
// its focus mark, clear of the figure.
constexpr int kCornerInset = 10;
constexpr std::uint8_t kEventType = 0x7f;  // the send-event bit left out
constexpr std::uint32_t kInkBelow = 0x40;
constexpr std::uint32_t kPaperAbove = 0xf0;
// Tabs counted per run: from the picture to Com1 and back.
constexpr int kTabs = 2;
// Long enough for a window to repaint after a key, on a busy machine.
constexpr auto kTabSettle = std::chrono::milliseconds(300);
constexpr std::uint64_t kBytesPerPixel = 4;

const QRect kClient(0, 0, PlotForm::twipsToPixels(PlotForm::kClientWidthTwips),
                    PlotForm::twipsToPixels(PlotForm::kClientHeightTwips));
const QRect kPicture = PlotForm::pixelRect(PlotForm::kPicture1Twips);
const QRect kCom1 = PlotForm::pixelRect(PlotForm::kCom1Twips);

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

bool everyChannel(std::uint32_t pixel, bool (*test)(std::uint32_t)) {
    return test(channel(pixel, 0)) && test(channel(pixel, 8)) && test(channel(pixel, 16));
}

bool isInk(std::uint32_t pixel) {
    return everyChannel(pixel, [](std::uint32_t c) {
        return c < kInkBelow;
    });
}

bool isPaper(std::uint32_t pixel) {
    return everyChannel(pixel, [](std::uint32_t c) {
        return c > kPaperAbove;
    });
}

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

void StartWatch::FreeEvent::operator()(xcb_generic_event_t* event) const {
    std::free(event);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates events with malloc
}

StartWatch::StartWatch(const XConnection& x, int ratio)
    : x_(&x),
      pidAtom_(x.atom("_NET_WM_PID")),
      ratio_(ratio),
      client_(inDevicePixels(kClient)),
      picture_(inDevicePixels(kPicture)),
      com1_(inDevicePixels(kCom1)) {
    x_->selectEvents(x_->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(x_->get());
}

StartWatch::Event StartWatch::next(Clock::time_point deadline) const {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(x_->get())) return Event(event);
        if (xcb_connection_has_error(x_->get()) != 0) return nullptr;
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (left.count() <= 0) return nullptr;
        // To the nanosecond: a wait cut to whole milliseconds would not wait at all below one.
        const timespec wait{static_cast<time_t>(left.count() / kNanosecondsPerSecond),
                            static_cast<long>(left.count() % kNanosecondsPerSecond)};
        pollfd descriptor{x_->fileDescriptor(), POLLIN, 0};
        ppoll(&descriptor, 1, &wait, nullptr);
    }
}

xcb_window_t StartWatch::track(const xcb_generic_event_t& event) const {
    const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
    if (created.parent != x_->root() || created.override_redirect != 0) return XCB_NONE;
    x_->selectEvents(created.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    x_->watchDamage(created.window);
    xcb_flush(x_->get());
    return created.window;
}

bool StartWatch::mappedWindowOf(xcb_window_t window, pid_t pid) const {
    return x_->cardinal(window, pidAtom_) == static_cast<std::uint32_t>(pid) && x_->mapped(window);
}

void StartWatch::drain(Clock::time_point deadline) const {
    while (const Event event = next(deadline)) {
        if ((event->response_type & kEventType) == x_->damageNotify()) {
            x_->acknowledgeDamage(
                reinterpret_cast<const xcb_damage_notify_event_t*>(event.get())->damage);
            xcb_flush(x_->get());
        }
    }
}

QRect StartWatch::inDevicePixels(QRect dips) const {
    return {dips.topLeft() * ratio_, dips.size() * ratio_};
}

bool StartWatch::painted(xcb_window_t window) const {
    const std::vector<std::uint32_t> form = x_->row(window, 1, client_.height() - 2, 1);
    // Near the picture's corner, inside the mark a focused picture has on its edge.
    const QPoint corner = picture_.topLeft() + QPoint(kCornerInset, kCornerInset) * ratio_;
    const std::vector<std::uint32_t> picture = x_->row(window, corner.x(), corner.y(), 1);
    const std::vector<std::uint32_t> button =
        x_->row(window, com1_.x(), com1_.center().y(), com1_.width());
    if (form.empty() || picture.empty() || button.empty()) return false;
    int standOut = 0;
    for (const std::uint32_t pixel : button) standOut += pixel != form.front() ? 1 : 0;
    return isPaper(picture.front()) && !isPaper(form.front()) && standOut > com1_.width() / 2;
}

bool StartWatch::inkAtOrigin(xcb_window_t window) const {
    // The device pixel where the picture's centre dip begins.
    const QPoint origin =
        picture_.topLeft() + QPoint(kPicture.width() / 2, kPicture.height() / 2) * ratio_;
    const std::vector<std::uint32_t> pixel = x_->row(window, origin.x(), origin.y(), 1);
    return !pixel.empty() && isInk(pixel.front());
}

std::optional<Clock::time_point> StartWatch::awaitDamageUntil(
    xcb_window_t window, Clock::time_point deadline, const std::function<bool()>& shows) const {
    // The time is when a check first finds what it looks for: a damage event
    // may come before the change it reports is on the screen, and a change
    // made before the damage is acknowledged brings no event of its own. So
    // after damage that did not show it, the window is looked at again every
    // kRecheck until it does or more damage comes.
    bool damaged = false;
    for (;;) {
        const Clock::time_point wake =
            damaged ? std::min(deadline, Clock::now() + kRecheck) : deadline;
        const Event event = next(wake);
        if (!event) {
            if (Clock::now() >= deadline) return std::nullopt;
            if (damaged && shows()) return Clock::now();
            continue;
        }
        const std::uint8_t type = event->response_type & kEventType;
        if (type == XCB_CREATE_NOTIFY) static_cast<void>(track(*event));
        if (type != x_->damageNotify()) continue;
        const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
        x_->acknowledgeDamage(damage->damage);
        xcb_flush(x_->get());
        if (damage->drawable != window) continue;
        damaged = true;
        if (shows()) return Clock::now();
    }
}

std::optional<StartTimes> StartWatch::run(const std::string& program, std::string& failure) {
    StartTimes times;
    const Clock::time_point exec = Clock::now();
    const LaunchedProgram launched(program);
    if (!launched.started()) {
        failure = program + " could not be started";
        return std::nullopt;
    }
    xcb_window_t window = XCB_NONE;
    const Clock::time_point startLimit = exec + kPhaseLimit;
    while (window == XCB_NONE) {
        const Event event = next(startLimit);
        if (!event) {
            failure = program + ": no window was mapped in time";
            return std::nullopt;
        }
        const Clock::time_point arrived = Clock::now();
        const std::uint8_t type = event->response_type & kEventType;
        if (type == XCB_CREATE_NOTIFY) {
            // The window manager may map the window before its map is watched,
            // when this process is slow to see the window made: then it is
            // timed as mapped when seen to be, and its damage starts whole.
            const xcb_window_t created = track(*event);
            if (created != XCB_NONE && mappedWindowOf(created, launched.pid())) {
                window = created;
                times.mappedMs = millisecondsSince(exec, Clock::now());
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (mapped->event == mapped->window && x_->cardinal(mapped->window, pidAtom_) ==
                                                       static_cast<std::uint32_t>(launched.pid())) {
                window = mapped->window;
                times.mappedMs = millisecondsSince(exec, arrived);
            }
        } else if (type == x_->damageNotify()) {
            x_->acknowledgeDamage(
                reinterpret_cast<const xcb_damage_notify_event_t*>(event.get())->damage);
            xcb_flush(x_->get());
        }
    }
    const std::optional<Clock::time_point> painted =
        awaitDamageUntil(window, startLimit, [this, window] {
            return this->painted(window);
        });
    if (!painted) {
        failure = program + ": the window was not painted in time";
        return std::nullopt;
    }
    times.paintedMs = millisecondsSince(exec, *painted);

    drain(Clock::now() + kSettle);
    const std::optional<xcb_point_t> button =
        x_->onRoot(window, com1_.center().x(), com1_.center().y());
    if (!button) {
        failure = program + ": the window went away";
        return std::nullopt;
    }
    x_->movePointer(*button);
    drain(Clock::now() + kHover);
    const Clock::time_point click = Clock::now();
    x_->clickButton1(*button);
    const std::optional<Clock::time_point> inked =
        awaitDamageUntil(window, click + kPhaseLimit, [this, window] {
            return inkAtOrigin(window);
        });
    if (!inked) {
        failure = program + ": no ink at the picture's origin after the click";
        return std::nullopt;
    }
    times.clickToInkMs = millisecondsSince(click, *inked);
    times.residentKiB = launched.residentKiB();
    times.tabBytes = bytesPerTab(window);
    return times;
}

std::uint64_t StartWatch::bytesPerTab(xcb_window_t window) const {
    // The server reports all of a window as drawn when it is first watched,
    // and Qt repaints all of it at the first key that moves the focus, to show
    // focus marks from then on: neither, nor that Tab to the picture, counts.
    const std::uint32_t drawing = x_->watchEveryDrawing(window);
    x_->pressTab();
    drain(Clock::now() + kTabSettle);
    std::uint64_t pixels = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        x_->pressTab();
        const Clock::time_point settled = Clock::now() + kTabSettle;
        while (const Event event = next(settled)) {
            if ((event->response_type & kEventType) != x_->damageNotify()) continue;
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (damage->damage != drawing) {
                x_->acknowledgeDamage(damage->damage);
                xcb_flush(x_->get());
                continue;
            }
            pixels += static_cast<std::uint64_t>(damage->area.width) * damage->area.height;
        }
    }
    x_->forgetDamage(drawing);
    xcb_flush(x_->get());
    return pixels * kBytesPerPixel / kTabs;
}
