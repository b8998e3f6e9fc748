// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

struct xcb_connection_t;

// A clipboard manager on an X display, as a desktop runs one, but slow: it
// owns CLIPBOARD_MANAGER, and when a client that is going asks it to save
// its clipboard (SAVE_TARGETS), it waits, then converts the clipboard to each
// of its targets, keeps what it gets and answers the client. Its own thread
// serves the display until it goes.
class SlowClipboardManager {
  public:
    // What it took of the clipboard, by target; each empty where the owner
    // gave nothing (or was gone by then).
    using Taken = std::map<std::string, QByteArray>;

    // Null, with `failure` said, where it cannot own CLIPBOARD_MANAGER on `display`.
    [[nodiscard]] static std::unique_ptr<SlowClipboardManager> start(
        const QString& display, std::chrono::milliseconds delay, std::vector<std::string> targets,
        QString& failure);
    ~SlowClipboardManager();
    SlowClipboardManager(const SlowClipboardManager&) = delete;
    SlowClipboardManager& operator=(const SlowClipboardManager&) = delete;
    SlowClipboardManager(SlowClipboardManager&&) = delete;
    SlowClipboardManager& operator=(SlowClipboardManager&&) = delete;

    // What it took once it has answered a request to save, waiting up to `timeout`.
    [[nodiscard]] std::optional<Taken> taken(std::chrono::milliseconds timeout);
    // Whether a client has asked it to save the clipboard, waiting up to `timeout`.
    [[nodiscard]] bool asked(std::chrono::milliseconds timeout);

  private:
    struct Atoms;
    SlowClipboardManager(xcb_connection_t* connection, std::chrono::milliseconds delay,
                         std::vector<std::string> targets);
    [[nodiscard]] bool own(QString& failure);
    void serve();
    // Converts the clipboard to `target` and reads what its owner gives.
    [[nodiscard]] QByteArray convert(std::uint32_t target);

    xcb_connection_t* connection_;
    std::chrono::milliseconds delay_;
    std::vector<std::string> targets_;
    std::unique_ptr<Atoms> atoms_;
    std::uint32_t window_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool asked_ = false;
    std::optional<Taken> taken_;
    std::thread thread_;
};
