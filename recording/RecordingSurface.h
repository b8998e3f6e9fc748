// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "drawing/Operation.h"
#include "drawing/Surface.h"

// A surface that draws nothing and keeps every operation with its exact
// arguments, in order. Every operation succeeds.
class RecordingSurface final : public Surface {
  public:
    struct ScaleCall {
        std::int16_t x1, y1, x2, y2;
    };
    struct LineCall {
        float x1, y1, x2, y2;
    };
    struct PSetCall {
        float x, y;
    };
    struct CircleCall {
        float x, y, radius;
    };
    // Texts are copied: a Print's texts live only for the call.
    using Item = std::variant<std::string, float, double>;
    struct PrintCall {
        std::vector<Item> items;
    };
    // Alternatives in the order of the operation list.
    using Call = std::variant<ScaleCall, LineCall, PSetCall, CircleCall, PrintCall>;

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    Status Line(float x1, float y1, float x2, float y2) override;
    Status PSet(float x, float y) override;
    Status Circle(float x, float y, float radius) override;
    Status Print(std::span<const PrintItem> items) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
};

[[nodiscard]] constexpr Operation operationOf(const RecordingSurface::Call& call) {
    return static_cast<Operation>(call.index());
}

// Plays one recorded call onto another surface.
[[nodiscard]] Status replay(const RecordingSurface::Call& call, Surface& target);
