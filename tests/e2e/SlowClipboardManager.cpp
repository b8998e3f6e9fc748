// SPDX-License-Identifier: MIT
#include "SlowClipboardManager.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// How long it waits for the display between looks at whether it is to stop.
constexpr int kPollMilliseconds = 50;
// How long a clipboard owner may take to answer one conversion.
constexpr std::chrono::seconds kConversionWait{10};
// Read whole: the figure's PNG is some kilobytes.
constexpr std::uint32_t kLongestProperty = 16U << 20U;

// Replies and events from xcb are allocated with malloc and belong to the caller, so they must go
// back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }  // NOLINT(cppcoreguidelines-no-malloc)
};
template <class Reply>
using Owned = std::unique_ptr<Reply, FreeReply>;

// Costs a round trip. The 0 lets the server create a name it does not know yet, and a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name) {
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Masks off the top bit, which the server sets on events passed on by SendEvent. A selection owner
// answers that way: 31 (SelectionNotify) arrives as 159, and 159 & 0x7F is 31 again.
std::uint8_t kindOf(const xcb_generic_event_t& event) {
    return event.response_type & 0x7FU;
}

}  // namespace

struct SlowClipboardManager::Atoms {
    xcb_atom_t manager = XCB_ATOM_NONE;
    xcb_atom_t saveTargets = XCB_ATOM_NONE;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t kept = XCB_ATOM_NONE;
    // In the order of targets_, since serve() pairs the two by index.
    std::vector<xcb_atom_t> targets;
};

SlowClipboardManager::SlowClipboardManager(xcb_connection_t* connection,
                                           std::chrono::milliseconds delay,
                                           std::vector<std::string> targets)
    : connection_(connection),
      delay_(delay),
      targets_(std::move(targets)),
      atoms_(std::make_unique<Atoms>()) {}

std::unique_ptr<SlowClipboardManager> SlowClipboardManager::start(const QString& display,
                                                                  std::chrono::milliseconds delay,
                                                                  std::vector<std::string> targets,
                                                                  QString& failure) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect reports failure through the connection it returns, and even a failed one has to
    // be disconnected.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        failure = QStringLiteral("cannot connect to %1").arg(display);
        return nullptr;
    }
    // From here the manager owns the connection, so an early return closes it through the
    // destructor.
    std::unique_ptr<SlowClipboardManager> manager(
        new SlowClipboardManager(connection, delay, std::move(targets)));
    // Runs before the thread exists, so the atoms and the window are set before serve() reads
    // them.
    if (!manager->own(failure)) return nullptr;
    // The raw pointer stays good: the object cannot be moved, and its destructor joins the thread.
    manager->thread_ = std::thread([raw = manager.get()] {
        raw->serve();
    });
    return manager;
}

SlowClipboardManager::~SlowClipboardManager() {
    {
        // The lock is released before the join. Held any longer, it would block serve() at its own
        // look at stopping_ and neither side would go on.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable()) thread_.join();
    // Only after the join, because the thread uses the connection until it returns.
    xcb_disconnect(connection_);
}

bool SlowClipboardManager::own(QString& failure) {
    atoms_->manager = internAtom(connection_, "CLIPBOARD_MANAGER");
    atoms_->saveTargets = internAtom(connection_, "SAVE_TARGETS");
    atoms_->clipboard = internAtom(connection_, "CLIPBOARD");
    atoms_->kept = internAtom(connection_, "PLOTFORM_TEST_KEPT");
    for (const std::string& target : targets_)
        atoms_->targets.push_back(internAtom(connection_, target));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // A 1 by 1 input-only window that is never mapped: it is there to own the selection and to
    // receive the converted properties.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection_, window_, atoms_->manager, XCB_CURRENT_TIME);
    // Setting an owner brings no reply, so the server is asked who holds the selection now. No
    // reply at all counts as failure too.
    const Owned<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_->manager), nullptr));
    if (!owner || owner->owner != window_) {
        failure = QStringLiteral("another client holds CLIPBOARD_MANAGER");
        return false;
    }
    return true;
}

bool SlowClipboardManager::asked(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // asked_ is never reset, so a request that came before this call is reported at once.
    return changed_.wait_for(lock, timeout, [this] {
        return asked_;
    });
}

std::optional<SlowClipboardManager::Taken> SlowClipboardManager::taken(
    std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The result of the wait can be ignored: after a timeout taken_ is still empty and is returned
    // as such.
    changed_.wait_for(lock, timeout, [this] {
        return taken_.has_value();
    });
    return taken_;
}

// Called from serve() on its thread, without the mutex, as it may block for up to kConversionWait.
// Refusal, timeout and a missing reply all give an empty array.
QByteArray SlowClipboardManager::convert(std::uint32_t target) {
    xcb_delete_property(connection_, window_, atoms_->kept);
    xcb_convert_selection(connection_, window_, atoms_->clipboard, target, atoms_->kept,
                          XCB_CURRENT_TIME);
    // Polling for events does not send buffered requests, so without this the owner might never
    // hear of the conversion.
    xcb_flush(connection_);
    const auto until = std::chrono::steady_clock::now() + kConversionWait;
    while (std::chrono::steady_clock::now() < until) {
        const Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
        // Sleeps on the socket only once xcb's own queue is empty, since an event already read
        // from the socket would not wake poll.
        if (!event) {
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            static_cast<void>(::poll(&display, 1, kPollMilliseconds));
            continue;
        }
        if (kindOf(*event) != XCB_SELECTION_NOTIFY) continue;
        const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        // No property means that the owner refused the target or that the clipboard has no owner.
        if (notify.property == XCB_ATOM_NONE) return {};
        // The length is counted in 32-bit units: 16777216 bytes / 4 = 4194304. The 1 deletes the
        // property once it is read to its end.
        const Owned<xcb_get_property_reply_t> value(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 1, window_, atoms_->kept, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             kLongestProperty / 4),
            nullptr));
        if (!value) return {};
        // The array copies the bytes before the reply is freed on return.
        return {static_cast<const char*>(xcb_get_property_value(value.get())),
                xcb_get_property_value_length(value.get())};
    }
    return {};
}

void SlowClipboardManager::serve() {
    std::optional<xcb_selection_request_event_t> request;
    std::chrono::steady_clock::time_point answerAt;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        // The delay is a deadline, not a sleep, so the loop still notices stopping_ meanwhile.
        // With a delay of 3000 ms, passes about every 50 ms find nothing due until the first one
        // at or after 3000 ms.
        if (request && std::chrono::steady_clock::now() >= answerAt) {
            Taken taken;
            // Every conversion comes before the answer, as the client may drop its clipboard once
            // it is answered.
            for (std::size_t i = 0; i < targets_.size(); ++i) {
                taken[targets_[i]] = convert(atoms_->targets[i]);
            }
            xcb_selection_notify_event_t answer{};
            answer.response_type = XCB_SELECTION_NOTIFY;
            // The request's own fields are sent back so that the client can match the answer to
            // what it asked.
            answer.time = request->time;
            answer.requestor = request->requestor;
            answer.selection = request->selection;
            answer.target = request->target;
            answer.property = request->property;
            xcb_send_event(connection_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&answer));
            xcb_flush(connection_);
            request.reset();
            // Locked only now, so that the conversions never hold up asked(), taken() or the
            // destructor.
            const std::lock_guard lock(mutex_);
            taken_ = std::move(taken);
            changed_.notify_all();
        }
        const Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
        if (!event) {
            // A broken connection ends the thread; callers still waiting then run into their
            // timeouts.
            if (xcb_connection_has_error(connection_) != 0) return;
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            static_cast<void>(::poll(&display, 1, kPollMilliseconds));
            continue;
        }
        if (kindOf(*event) != XCB_SELECTION_REQUEST) continue;
        const auto& asked = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
        if (asked.selection != atoms_->manager || asked.target != atoms_->saveTargets) continue;
        request = asked;
        // Counted from when this thread reads the request. A newer request replaces a waiting one
        // and starts the delay afresh.
        answerAt = std::chrono::steady_clock::now() + delay_;
        const std::lock_guard lock(mutex_);
        asked_ = true;
        changed_.notify_all();
    }
}
