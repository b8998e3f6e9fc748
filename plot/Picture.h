// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>

#include "plot/Checked.h"
#include "plot/Outcome.h"
#include "drawing/Surface.h"

// The plot script's hold on its picture: coordinates arrive as checked 32-bit
// floats, and each call turns a fault in its arguments or a failed status into
// the failure that stops the press. A surface that cannot get the memory an
// operation needs fails it like one that says so. Does not own the surface.
class Picture {
  public:
    explicit Picture(Surface& surface) : surface_(surface) {}

    [[nodiscard]] Outcome Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
        return attempt(Operation::Scale, [&] {
            return surface_.Scale(x1, y1, x2, y2);
        });
    }

    [[nodiscard]] Outcome Line(Checked<float> x1, Checked<float> y1, Checked<float> x2,
                               Checked<float> y2) {
        if (auto fault = firstFault({x1, y1, x2, y2})) return fault;
        return attempt(Operation::Line, [&] {
            return surface_.Line(*x1, *y1, *x2, *y2);
        });
    }

    [[nodiscard]] Outcome PSet(Checked<float> x, Checked<float> y) {
        if (auto fault = firstFault({x, y})) return fault;
        return attempt(Operation::PSet, [&] {
            return surface_.PSet(*x, *y);
        });
    }

    [[nodiscard]] Outcome Circle(Checked<float> x, Checked<float> y, float radius) {
        if (auto fault = firstFault({x, y})) return fault;
        return attempt(Operation::Circle, [&] {
            return surface_.Circle(*x, *y, radius);
        });
    }

    [[nodiscard]] Outcome Print(std::initializer_list<PrintItem> items) {
        return attempt(Operation::Print, [&] {
            return surface_.Print(items);
        });
    }

  private:
    static Outcome firstFault(std::initializer_list<Checked<float>> values) {
        for (const Checked<float>& v : values) {
            if (!v.ok()) return v.fault();
        }
        return std::nullopt;
    }

    template <class Operate>
    static Outcome attempt(Operation op, Operate&& operate) {
        const Status s = statusOf(std::forward<Operate>(operate));
        if (s != Status::Ok) return SurfaceFailure{op, s};
        return std::nullopt;
    }

    // A surface that cannot get the memory an operation needs may say so, or
    // its containers may throw; either way the operation has failed for want of it.
    // Built without exceptions (WebAssembly), a surface can only say so.
    template <class Operate>
    static Status statusOf(Operate&& operate) noexcept {
#if defined(__cpp_exceptions)
        try {
            return std::forward<Operate>(operate)();
        } catch (const std::bad_alloc&) {
            return Status::NoMemory;
        }
#else
        return std::forward<Operate>(operate)();
#endif
    }

    Surface& surface_;
};
