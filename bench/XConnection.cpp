// SPDX-License-Identifier: MIT
#include "bench/XConnection.h"

#include <cstdlib>
#include <cstring>

#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace {

// Replies are malloc'ed by xcb and freed by their owner.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }  // NOLINT(cppcoreguidelines-no-malloc)
};
// Deletes through a stateless functor, so a Reply is no bigger than a raw pointer, and it skips a
// null one, which is what a failed request gives.
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr std::uint32_t kRgbMask = 0x00ffffffu;
constexpr xcb_keysym_t kTabSymbol = 0xff09;

// The key that types `symbol` unshifted, or 0 where the keyboard has none.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
    // The setup data belongs to the connection and is not freed here. The protocol keeps keycodes
    // within 8 to 255, so the count is at most 255 - 8 + 1 = 248 and fits the byte the request
    // takes.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
    // A zero here would also be the loop's step below, which would then never advance.
    if (!reply || reply->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // The symbols lie keycode by keycode, so this step looks at the first, unshifted one of each.
    // With 7 symbols to a keycode and a lowest keycode of 8, a match at i = 105 gives 8 + 105 / 7
    // = 23.
    for (int i = 0; i < length; i += reply->keysyms_per_keycode) {
        if (symbols[i] == symbol) {
            return static_cast<xcb_keycode_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
        }
    }
    return 0;
}

}  // namespace

// xcb_connect returns an object even when it fails, so the error must be asked for. Each early
// return leaves ok_ false, while the connection is still released by its owner.
XConnection::XConnection() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(get()) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(get())).data->root;
    // These two replies are cached by xcb and belong to the connection, so they are not wrapped in
    // Reply.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(get(), &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(get(), &xcb_test_id);
    if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) return;
    // The server assigns extension event codes when it runs, so the code is a base plus an offset.
    damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE expects a client to negotiate the version before its other requests.
    const Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        get(), xcb_damage_query_version(get(), XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    tab_ = keycodeOf(get(), kTabSymbol);
    ok_ = version != nullptr && tab_ != 0;
}

xcb_atom_t XConnection::atom(const char* name) const {
    // The 1 asks for an existing atom only: a name the server does not know gives XCB_NONE, just
    // as a failed request does.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        get(), xcb_intern_atom(get(), 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : XCB_NONE;
}

std::optional<std::uint32_t> XConnection::cardinal(xcb_window_t window, xcb_atom_t property) const {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        get(), xcb_get_property(get(), 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // A missing property, or one of another type, comes back with no value bytes, so the length
    // check turns it away too.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

std::vector<std::uint32_t> XConnection::row(xcb_window_t window, int x, int y, int width) const {
    // The server refuses the image of a window that is not viewable, and the null reply then
    // becomes an empty row.
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        get(),
        xcb_get_image(get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), 1,
                      ~std::uint32_t{0}),
        nullptr));
    if (!reply) return {};
    const auto bytes = static_cast<std::size_t>(xcb_get_image_data_length(reply.get()));
    // Keeps the copy below within the reply. A row of 100 pixels needs 400 bytes; at 16 bits a
    // pixel only 200 come, and the row is empty.
    if (bytes < static_cast<std::size_t>(width) * sizeof(std::uint32_t)) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
    std::memcpy(pixels.data(), xcb_get_image_data(reply.get()),
                pixels.size() * sizeof(std::uint32_t));
    // Clears the top byte, which is not colour, so that pixels can be compared whole.
    for (std::uint32_t& p : pixels) p &= kRgbMask;
    return pixels;
}

bool XConnection::mapped(xcb_window_t window) const {
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(get(), xcb_get_window_attributes(get(), window), nullptr));
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

std::optional<xcb_point_t> XConnection::onRoot(xcb_window_t window, int x, int y) const {
    const Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        get(),
        xcb_translate_coordinates(get(), window, root_, static_cast<std::int16_t>(x),
                                  static_cast<std::int16_t>(y)),
        nullptr));
    if (!reply) return std::nullopt;
    return xcb_point_t{reply->dst_x, reply->dst_y};
}

// Replaces the mask this client had on the window. Nothing is flushed here, so callers flush. If
// the window is already gone, the error arrives among the events with response type 0, which
// StartWatch's loops pass over.
void XConnection::selectEvents(xcb_window_t window, std::uint32_t mask) const {
    xcb_change_window_attributes(get(), window, XCB_CW_EVENT_MASK, &mask);
}

// The new id is not kept: each DamageNotify carries it, and callers acknowledge with that. Until
// they do, this level stays silent about further drawing.
void XConnection::watchDamage(xcb_window_t window) const {
    xcb_damage_create(get(), xcb_generate_id(get()), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
}

// Overlapping drawings are reported separately, so summed areas count a pixel as often as it is
// drawn. The id tells these events from those of watchDamage() on the same window.
std::uint32_t XConnection::watchEveryDrawing(xcb_window_t window) const {
    const std::uint32_t damage = xcb_generate_id(get());
    xcb_damage_create(get(), damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    return damage;
}

void XConnection::forgetDamage(std::uint32_t damage) const {
    xcb_damage_destroy(get(), damage);
}

void XConnection::acknowledgeDamage(std::uint32_t damage) const {
    // With no repair or parts region named, the whole damage is emptied, which lets the next
    // drawing raise an event.
    xcb_damage_subtract(get(), damage, XCB_NONE, XCB_NONE);
}

void XConnection::movePointer(xcb_point_t at) const {
    // Detail 0 makes the position absolute rather than relative.
    xcb_test_fake_input(get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at.x, at.y, 0);
    xcb_flush(get());
}

// XTEST uses coordinates for motion only, so the click lands wherever the pointer is: call
// movePointer() first.
void XConnection::clickButton1(xcb_point_t at) const {
    xcb_test_fake_input(get(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, at.x, at.y, 0);
    xcb_test_fake_input(get(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, at.x, at.y, 0);
    xcb_flush(get());
}

void XConnection::pressTab() const {
    xcb_test_fake_input(get(), XCB_KEY_PRESS, tab_, XCB_CURRENT_TIME, root_, 0, 0, 0);
    // Without the release the server would hold the key down, and auto-repeat could send more
    // Tabs.
    xcb_test_fake_input(get(), XCB_KEY_RELEASE, tab_, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(get());
}
