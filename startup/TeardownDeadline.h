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
    static constexpr std::chrono::milliseconds kLimit{2000};

    explicit TeardownDeadline(std::chrono::milliseconds limit = kLimit) : limit_(limit) {}
    ~TeardownDeadline();

    TeardownDeadline(const TeardownDeadline&) = delete;
    TeardownDeadline& operator=(const TeardownDeadline&) = delete;
    TeardownDeadline(TeardownDeadline&&) = delete;
    TeardownDeadline& operator=(TeardownDeadline&&) = delete;

    // Starts the clock; `status` is what the process ends with if it runs out.
    // Where no thread can be started, the teardown has no limit.
    void arm(int status) noexcept;

  private:
    // The watching thread: waits for the destructor until the limit.
    void watch(int status);

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watch_;
};
