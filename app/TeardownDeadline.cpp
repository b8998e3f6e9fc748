// SPDX-License-Identifier: MIT
#include "app/TeardownDeadline.h"

#include <cstdio>
#include <cstdlib>

TeardownDeadline::~TeardownDeadline() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    if (watch_.joinable()) watch_.join();
}

void TeardownDeadline::arm(int status) {
    if (watch_.joinable()) return;
    watch_ = std::thread([this, status] {
        std::unique_lock lock(mutex_);
        if (done_.wait_for(lock, limit_, [this] {
                return finished_;
            }))
            return;
        // Whatever is stuck holds no data of ours: the window is gone.
        static_cast<void>(std::fflush(nullptr));
        std::_Exit(status);
    });
}
