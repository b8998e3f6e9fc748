// SPDX-License-Identifier: MIT
#include "startup/XResources.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include "startup/StartupLimit.h"

namespace {

// Qt reads the property 8192 32-bit units at a time.
constexpr std::uint32_t kChunkUnits = 8192;

struct FreeReply {
    void operator()(void* reply) const {
        std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb's replies are malloc'd
    }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// The default screen of `display` (":0.1" names screen 1), as xcb_connect takes it.
int defaultScreen(const std::string& display) {
    int screen = 0;
    char* host = nullptr;
    int number = 0;
    // Given null, xcb reads DISPLAY itself. On failure there is no host to free, and screen 0 is
    // assumed.
    if (xcb_parse_display(display.empty() ? nullptr : display.c_str(), &host, &number, &screen) ==
        0) {
        return 0;
    }
    std::free(host);  // NOLINT(cppcoreguidelines-no-malloc): xcb_parse_display's
    return screen;
}

xcb_window_t rootOf(xcb_connection_t* connection, int screen) {
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number beyond those the server has runs the iterator out and gives XCB_WINDOW_NONE,
    // which read() checks for.
    for (int i = 0; roots.rem > 0; ++i, xcb_screen_next(&roots)) {
        if (i == screen) return roots.data->root;
    }
    return XCB_WINDOW_NONE;
}

std::string resourceText(xcb_connection_t* connection, xcb_window_t root) {
    std::string text;
    for (;;) {
        // The offset counts 32-bit units, not bytes. A value of 40000 bytes comes as 32768 bytes,
        // then 7232 from offset 8192; a chunk with more to follow is full, so the division leaves
        // no remainder.
        const auto offset = static_cast<std::uint32_t>(text.size() / 4);
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, offset, kChunkUnits);
        const PropertyReply reply(xcb_get_property_reply(connection, cookie, nullptr));
        // A property that is not set comes back with format 0, so the text stays empty. If a later
        // chunk fails, the text read so far is returned.
        if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING) break;
        const int length = xcb_get_property_value_length(reply.get());
        text.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(length));
        // An empty chunk ends the loop too, since the offset would not advance and the same
        // request would repeat for ever.
        if (reply->bytes_after == 0 || length == 0) break;
    }
    return text;
}

}  // namespace

// Needs `argv` as the program got it: QApplication removes the options it knows, -display among
// them.
XResources::XResources(int argc, char** argv) {
    if (const std::optional<std::string> display = StartupLimit::xDisplay(argc, argv)) {
        screen_ = defaultScreen(*display);
    }
}

std::optional<std::string> XResources::find(std::string_view resources, std::string_view name) {
    // The colon and tab are part of the match, so "Xft.dpi" does not find "Xft.dpiScale", and
    // "Xft.dpi:\t96" gives "96".
    const std::string prefix = std::string(name) + ":\t";
    std::optional<std::string> found;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // The last line may have no newline; npos + 1 would wrap to 0 and the loop would never
        // end.
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        // The search goes on after a match, so the last of several lines with the same name wins.
        if (line.starts_with(prefix)) found = std::string(line.substr(prefix.size()));
    }
    return found;
}

std::optional<std::string> XResources::read(std::string_view name) const {
    const auto* x11 = qGuiApp == nullptr
                          ? nullptr
                          : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an application, or on a platform other than X11, there is no connection to ask.
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    const xcb_window_t root = rootOf(x11->connection(), screen_);
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    return find(resourceText(x11->connection(), root), name);
}
