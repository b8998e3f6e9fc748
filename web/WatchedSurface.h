// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "drawing/Operation.h"
#include "drawing/Surface.h"

// Hands every operation on and remembers the one under way, so that a press
// the module could not finish can still be named. A test may have it fail
// one call with a status, or stop the module there as running out of memory
// in the middle of an operation would.
class WatchedSurface final : public Surface {
  public:
    // What the planned call does instead of drawing.
    enum class Plan : std::uint8_t { Draw, Fail, NoMemory, Trap };

    explicit WatchedSurface(Surface& target) : target_(&target) {}

    void retarget(Surface& target) { target_ = &target; }
    // Call `call` of the next press (from 1) does what `plan` says, once.
    void plan(std::size_t call, Plan plan) {
        plannedCall_ = call;
        plan_ = plan;
    }
    // A press starts counting from its first call.
    void startPress() { calls_ = 0; }
    [[nodiscard]] Operation current() const { return current_; }

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    Status Print(std::span<const PrintItem> items) override;

  private:
    // Counts the call; Ok when it may go on to the target.
    [[nodiscard]] Status begin(Operation op);

    Surface* target_;
    Operation current_ = Operation::Scale;
    std::size_t calls_ = 0;
    std::size_t plannedCall_ = 0;
    Plan plan_ = Plan::Draw;
};
