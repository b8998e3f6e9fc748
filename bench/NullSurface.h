// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/Surface.h"

// A surface that draws nothing and keeps nothing: what a press costs with no
// drawing at all. Every operation succeeds.
class NullSurface final : public Surface {
  public:
    Status Scale(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {
        return Status::Ok;
    }
    Status Line(float, float, float, float) override { return Status::Ok; }
    Status PSet(float, float) override { return Status::Ok; }
    Status Circle(float, float, float) override { return Status::Ok; }
    Status Print(std::span<const PrintItem>) override { return Status::Ok; }
};
