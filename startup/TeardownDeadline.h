// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Once armed, ends the process with the status given if it is not destroyed
// within its limit. Qt's Wayland client can deadlock tearing down its display
// thread after the window has closed; a program that the user has closed must
// end all the same. Made before QApplication, armed when the event loop has
// returned, destroyed last.
class TeardownDeadline {
  public:
    // A teardown's own work: far beyond the tens of milliseconds it takes.
    static constexpr std::chrono::milliseconds kLimit{2000};
    // How long Qt's X11 clipboard waits, as the application goes, for a
    // clipboard manager to take what the program put on the clipboard (it
    // answers the manager's requests meanwhile): the copy outlives the window.
    static constexpr std::chrono::milliseconds kClipboardHandOver{5000};

    explicit TeardownDeadline(std::chrono::milliseconds limit = kLimit) : limit_(limit) {}
    ~TeardownDeadline();

    TeardownDeadline(const TeardownDeadline&) = delete;
    TeardownDeadline& operator=(const TeardownDeadline&) = delete;
    TeardownDeadline(TeardownDeadline&&) = delete;
    TeardownDeadline& operator=(TeardownDeadline&&) = delete;

    // Starts the clock; `status` is what the process ends with if it runs out.
    // Where no thread can be started, the teardown has no limit.
    void arm(int status) noexcept;
    // The same, `handOver` longer.
    void arm(int status, std::chrono::milliseconds handOver) noexcept;

    // What this teardown hands over before it ends: Qt's wait for a clipboard
    // manager where the program holds a selection on X11, nothing elsewhere.
    // Call before QApplication goes.
    [[nodiscard]] static std::chrono::milliseconds handOverAtExit();

  private:
    // The watching thread: waits for the destructor until the limit.
    void watch(int status);

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watch_;
};
