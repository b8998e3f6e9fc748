// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "drawing/Operation.h"
#include "drawing/Surface.h"

// A surface that passes every operation on to an inner one, except the single
// call its rule picks: that call reaches nothing and returns Failed. Calls are
// counted from 1; the count goes on across presses, so a later press with the
// same surface runs clean. Does not own the inner surface.
class FailingSurface final : public Surface {
  public:
    struct Rule {
        // The k-th call (from 1) that the rule counts.
        std::size_t occurrence = 1;
        // Count only calls of this operation; any operation when empty.
        std::optional<Operation> operation;
        // Calls before this many have passed are not counted: the start of a stage.
        std::size_t after = 0;
    };

    FailingSurface(Surface& inner, Rule rule) : inner_(inner), rule_(rule) {}

    // Runs at the failing call, before it returns; lets a test see the state then.
    void onFailure(std::function<void()> hook) { onFailure_ = std::move(hook); }

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    Status Print(std::span<const PrintItem> items) override;

    // Calls received so far, the failed one included.
    [[nodiscard]] std::size_t calls() const { return calls_; }
    // The number (from 1) of the call that failed, if one has.
    [[nodiscard]] std::optional<std::size_t> failedCall() const { return failedCall_; }

  private:
    // Counts the call and tells whether it is the one to fail.
    bool shouldFail(Operation op);

    Surface& inner_;
    Rule rule_;
    std::function<void()> onFailure_;
    std::size_t calls_ = 0;
    std::size_t counted_ = 0;
    std::optional<std::size_t> failedCall_;
};
