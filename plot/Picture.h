// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>

#include "plot/Checked.h"
#include "plot/Outcome.h"
#include "surface/Surface.h"

// The plot script's hold on its picture: coordinates arrive as checked 32-bit
// floats, and each call turns a fault in its arguments or a failed status into
// the failure that stops the press. Does not own the surface.
class Picture {
  public:
    explicit Picture(Surface& surface) : surface_(surface) {}

    [[nodiscard]] Outcome Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
        return status(surface_.Scale(x1, y1, x2, y2), Operation::Scale);
    }

    [[nodiscard]] Outcome Line(Checked<float> x1, Checked<float> y1, Checked<float> x2,
                               Checked<float> y2) {
        if (auto fault = firstFault({x1, y1, x2, y2})) return fault;
        return status(surface_.Line(*x1, *y1, *x2, *y2), Operation::Line);
    }

    [[nodiscard]] Outcome PSet(Checked<float> x, Checked<float> y) {
        if (auto fault = firstFault({x, y})) return fault;
        return status(surface_.PSet(*x, *y), Operation::PSet);
    }

    [[nodiscard]] Outcome Circle(Checked<float> x, Checked<float> y, float radius) {
        if (auto fault = firstFault({x, y})) return fault;
        return status(surface_.Circle(*x, *y, radius), Operation::Circle);
    }

    [[nodiscard]] Outcome Print(std::initializer_list<PrintItem> items) {
        return status(surface_.Print(items), Operation::Print);
    }

  private:
    static Outcome firstFault(std::initializer_list<Checked<float>> values) {
        for (const Checked<float>& v : values) {
            if (!v.ok()) return v.fault();
        }
        return std::nullopt;
    }

    static Outcome status(Status s, Operation op) {
        if (s != Status::Ok) return SurfaceFailure{op, s};
        return std::nullopt;
    }

    Surface& surface_;
};
