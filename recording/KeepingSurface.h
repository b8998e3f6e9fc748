// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "recording/RecordingSurface.h"
#include "drawing/Surface.h"

// Hands every operation on to a target surface and keeps those the target
// took, so that all of it can be drawn again on another surface (at another
// pixel ratio, in other colours). What it keeps does not grow with repeats:
// the target's marks only ever add up, so a run of operations that repeats
// the latest kept figure from its Scale on, in the same order with the same
// arguments, draws nothing new and is not kept again. A whole press repeats
// the one before; a press stopped early repeats a part of it.
class KeepingSurface final : public Surface {
  public:
    explicit KeepingSurface(Surface& target) : target_(&target) {}

    // Later operations go to `target`; what is kept stays.
    void retarget(Surface& target) { target_ = &target; }
    // Draws everything kept onto `target`, in order. The statuses were all Ok
    // once; a call the new target refuses leaves the rest to be drawn.
    void drawKeptOn(Surface& target) const;

    [[nodiscard]] const std::vector<RecordingSurface::Call>& kept() const { return kept_; }
    // Room for `count` calls in all, so that keeping that many moves none of them.
    void reserve(std::size_t count) { kept_.reserve(count); }
    [[nodiscard]] std::size_t capacity() const { return kept_.capacity(); }
    // Writes to all of that room, keeping nothing more and moving nothing:
    // the calls kept later find their memory mapped.
    void touchRoom() {
        const std::size_t size = kept_.size();
        kept_.resize(kept_.capacity());
        kept_.resize(size);
    }

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    Status Print(std::span<const PrintItem> items) override;

  private:
    // Whether a call the target has taken goes on repeating the latest
    // figure; if so, the run has grown by one.
    template <class Call, class Args>
    [[nodiscard]] bool repeats(const Args& args);
    // Keeps a call that is no repeat. Out of line, so that the operations'
    // own path, a repeat, stays short.
    template <class Call>
    [[gnu::noinline]] void keepNew(Call&& call);
    // Puts a call at the end, a kept one again or a new one made in place.
    template <class Call>
    void append(Call&& call);

    Surface* target_;
    std::vector<RecordingSurface::Call> kept_;
    // Where the latest figure starts in kept_: a Scale after which the
    // position is set before any Print reads it, so that the figure draws
    // the same marks whatever came before it. kNone while there is none.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t figureStart_ = kNone;
    // Whether the latest figure has set the position yet.
    bool positionSet_ = false;
    // How much of the latest figure the current run has repeated.
    std::size_t repeated_ = 0;
};
