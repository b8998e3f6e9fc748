// SPDX-License-Identifier: MIT
#include "startup/TeardownDeadline.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QClipboard>
#include <QGuiApplication>

TeardownDeadline::~TeardownDeadline() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    if (watch_.joinable()) watch_.join();
}

void TeardownDeadline::arm(int status, std::chrono::milliseconds handOver) noexcept {
    if (watch_.joinable()) return;
    limit_ += handOver;
    arm(status);
}

std::chrono::milliseconds TeardownDeadline::handOverAtExit() {
    // Qt's Wayland client hands nothing over; the compositor keeps no copy.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool holds = clipboard->ownsClipboard() || clipboard->ownsSelection();
    return holds ? kClipboardHandOver : std::chrono::milliseconds{};
}

void TeardownDeadline::arm(int status) noexcept {
    if (watch_.joinable()) return;
    try {
        watch_ = std::thread([this, status] {
            watch(status);
        });
    } catch (const std::exception&) {
        // No thread to be had, or no memory for one: the teardown goes on
        // without a limit, as it would without the deadline.
    }
}

void TeardownDeadline::watch(int status) {
    std::unique_lock lock(mutex_);
    const bool inTime = done_.wait_for(lock, limit_, [this] {
        return finished_;
    });
    if (inTime) return;
    // Whatever is stuck holds no data of ours: the window is gone.
    static_cast<void>(std::fflush(nullptr));
    std::_Exit(status);
}
