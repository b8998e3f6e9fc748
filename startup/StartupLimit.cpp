// SPDX-License-Identifier: MIT
#include "startup/StartupLimit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

#include <QEvent>
#include <QMetaObject>
#include "startup/ShownText.h"

namespace {

// What the alarm writes, made before it is armed: the handler may only write.
enum Stage : int { kDisplay, kWindow, kMemory, kStages };
constexpr std::size_t kLineBytes = 512;
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): read by the signal handler
std::array<std::array<char, kLineBytes>, kStages> lines{};
std::array<std::size_t, kStages> lengths{};
std::atomic<int> stage{kDisplay};
std::atomic<bool> memoryWasShort{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void keep(Stage which, const std::string& line) {
    const std::size_t length = std::min(line.size(), kLineBytes - 2);
    const auto index = static_cast<std::size_t>(which);
    std::array<char, kLineBytes>& kept = lines.at(index);
    std::memcpy(kept.data(), line.data(), length);
    kept.at(length) = '\n';
    lengths.at(index) = length + 1;
}

// Qt waits as still where memory ran out unnoticed (a keymap that could not
// be compiled): where this much address space cannot be mapped, that is why.
constexpr std::size_t kRoomBytes = std::size_t{32} << 20U;

bool roomLeft() {
    void* room = ::mmap(nullptr, kRoomBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return false;
    ::munmap(room, kRoomBytes);
    return true;
}

extern "C" void timeUp(int /*signal*/) {
    const auto at = static_cast<std::size_t>(
        memoryWasShort.load() || !roomLeft() ? static_cast<int>(kMemory) : stage.load());
    // Nothing is left to do if standard error cannot take the line.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): at is a Stage
    if (::write(STDERR_FILENO, lines[at].data(), lengths[at]) < 0) {
    }
    ::_exit(EXIT_FAILURE);
}

// The value of a Qt option given as "-name value" (or "--name value"), or null.
const char* option(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument == name) return argv[i + 1];
    }
    return nullptr;
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): before any thread
    return value == nullptr ? std::string() : std::string(value);
}

// The platform Qt tries first: the first of a list, without its options.
std::string firstPlatform(int argc, char** argv) {
    const char* given = option(argc, argv, "-platform");
    std::string platform = given != nullptr ? given : variable("QT_QPA_PLATFORM");
    if (platform.empty()) {
        // Qt's own choice on a desktop session.
        const bool wayland = variable("XDG_SESSION_TYPE") == "wayland";
        return wayland ? "wayland" : "xcb";
    }
    // "wayland;xcb", "linuxfb:fb=/dev/fb1"
    platform.resize(std::min(platform.size(), platform.find_first_of(";:")));
    return platform;
}

}  // namespace

std::optional<std::string> StartupLimit::xDisplay(int argc, char** argv) {
    if (firstPlatform(argc, argv) != "xcb") return std::nullopt;
    const char* given = option(argc, argv, "-display");
    return given != nullptr ? std::string(given) : variable("DISPLAY");
}

std::string StartupLimit::displayServer(int argc, char** argv) {
    const std::string platform = firstPlatform(argc, argv);
    if (platform.starts_with("wayland")) {
        std::string socket = variable("WAYLAND_DISPLAY");
        if (socket.empty()) socket = "wayland-0";
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (!socket.starts_with('/') && !runtime.empty()) socket = runtime + "/" + socket;
        return "the Wayland compositor at " + ShownText::printable(socket);
    }
    if (const std::optional<std::string> display = xDisplay(argc, argv)) {
        return display->empty() ? "an X server"
                                : "the X server at " + ShownText::printable(*display);
    }
    return "the " + ShownText::printable(platform) + " platform";
}

StartupLimit::StartupLimit(int argc, char** argv, unsigned seconds) {
    const std::string server = displayServer(argc, argv);
    const std::string after = " in " + std::to_string(seconds) + " s";
    keep(kDisplay, "plotform: cannot open a display: no answer from " + server + after);
    keep(kWindow, "plotform: cannot show the window: " + server + " did not show it" + after);
    keep(kMemory, "plotform: cannot start: out of memory; the start did not finish" + after);
    struct sigaction action {};
    action.sa_handler = &timeUp;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGALRM, &action, nullptr) != 0) return;
    ::alarm(seconds);
    armed_ = true;
}

StartupLimit::~StartupLimit() {
    windowShown();
}

void StartupLimit::displayOpen() {
    stage.store(kWindow);
}

void StartupLimit::memoryShort() noexcept {
    memoryWasShort.store(true);
}

void StartupLimit::windowShown() {
    if (!armed_) return;
    ::alarm(0);
    armed_ = false;
}

bool StartupLimit::counting() noexcept {
    // alarm() sets the process's real-time interval timer.
    itimerval left{};
    if (::getitimer(ITIMER_REAL, &left) != 0) return false;
    return left.it_value.tv_sec != 0 || left.it_value.tv_usec != 0;
}

void StartupLimit::endOnFirstFrame(QWidget& window) {
    window_ = &window;
    window.installEventFilter(this);
    watchNativeWindow();
}

void StartupLimit::watchNativeWindow() {
    QWindow* native = window_->windowHandle();
    if (native == nullptr || native == native_) return;
    native_ = native;
    native->installEventFilter(this);
}

void StartupLimit::stopWatching() {
    if (window_) window_->removeEventFilter(this);
    if (native_) native_->removeEventFilter(this);
    window_.clear();
    native_.clear();
}

bool StartupLimit::eventFilter(QObject* watched, QEvent* event) {
    // Made when the widget is first shown: what the server says of the window comes to it.
    if (watched == window_ && event->type() == QEvent::PlatformSurface) watchNativeWindow();
    if (saysTheWindowsState(*event)) windowShown();
    if (watched == window_ && event->type() == QEvent::Paint) {
        windowShown();
        queueTheLineOnceDrawn();
        stopWatching();
    }
    return false;
}

void StartupLimit::queueTheLineOnceDrawn() {
    if (onceDrawn_.empty()) return;
    // Queued: after the paint, which may yet find no memory for the window's image.
    QMetaObject::invokeMethod(
        this,
        [line = std::move(onceDrawn_)] {
            static_cast<void>(std::fprintf(stderr, "%s\n", line.c_str()));
        },
        Qt::QueuedConnection);
    onceDrawn_.clear();
}

void StartupLimit::sayOnceDrawn(std::string line) {
    onceDrawn_ = std::move(line);
}

bool StartupLimit::saysTheWindowsState(const QEvent& event) {
    // A window manager has taken the window: shown, iconified or put on
    // another desktop, where it is not drawn until it is seen. Qt's own
    // change of a state is not spontaneous.
    return event.type() == QEvent::WindowStateChange && event.spontaneous();
}
