// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <sys/mman.h>

// Address space held for what the window loads at its first frame, so that
// nothing made before it (the window's image) takes that room: under a limit
// on the address space the later load finds the room it would have found first.
// The held pages are never touched and cost no memory. Gives the room back
// when asked, or when it goes.
class KeptRoom {
  public:
    explicit KeptRoom(std::size_t bytes) noexcept
        : start_(
              ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)),
          bytes_(bytes) {}
    KeptRoom(const KeptRoom&) = delete;
    KeptRoom& operator=(const KeptRoom&) = delete;
    KeptRoom(KeptRoom&&) = delete;
    KeptRoom& operator=(KeptRoom&&) = delete;
    ~KeptRoom() { giveBack(); }

    // Whether the room is held: there was room when it was asked for.
    [[nodiscard]] bool held() const { return start_ != MAP_FAILED; }
    // For what it was kept for to take at once.
    void giveBack() noexcept {
        if (!held()) return;
        ::munmap(start_, bytes_);
        start_ = MAP_FAILED;
    }

  private:
    void* start_;
    std::size_t bytes_;
};
