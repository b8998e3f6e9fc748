// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cfloat>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "plot/Numeric.h"
#include "plot/Outcome.h"

// The loop every stage walks x with: x starts at `start` exactly; an
// iteration runs while x does not exceed `end`, so `end` itself runs when x
// reaches it exactly; after each iteration the step is added to the stored x,
// so rounding errors accumulate. The step must be positive.
template <class Body>
[[nodiscard]] Outcome sweep(double& x, double start, double end, double step, Body&& body) {
    x = start;
    while (!(x > end)) {
        if (Outcome stop = body()) return stop;
        if (Outcome stop = store(x, numeric::add(step, x))) return stop;
    }
    return {};
}

// Eight steps at a time: fewer leave the raster press waiting on std::pow, more gain nothing.
inline constexpr std::size_t kPowersAhead = 8;

// x as the loop stores it. Where arithmetic runs wider than double (the x87),
// a sum held in a register is not yet the stored x the next step adds to;
// the trip through memory rounds it as the store does.
inline double asStored(double v) {
    if constexpr (FLT_EVAL_METHOD == 0) {
        return v;
    } else {
        volatile double stored = v;
        return stored;
    }
}

// The same loop for the fine sweeps: `powersAt(x)` gives the powers a step
// needs, as checked values, and `body(powers)` does the rest of the step.
// The powers of the next steps are computed first, at the x the loop's own
// additions will give them; a fault among them is only a value until the body
// of its step meets it, and a stop leaves the powers of later steps unused.
template <class PowersAt, class Body>
[[nodiscard]] Outcome sweepAhead(double& x, double start, double end, double step,
                                 PowersAt&& powersAt, Body&& body) {
    using Powers = std::invoke_result_t<PowersAt&, double>;
    std::array<std::optional<Powers>, kPowersAhead> ahead;
    x = start;
    while (!(x > end)) {
        std::size_t count = 0;
        // From x as stored, not as a register may still hold the sum.
        for (double next = asStored(x);;) {
            ahead[count++].emplace(powersAt(next));
            if (count == kPowersAhead) break;
            const Checked<double> after = numeric::add(step, next);
            // Where the addition fails or x passes the end, the loop below stops too.
            if (!after.ok()) break;
            next = asStored(*after);
            if (next > end) break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (Outcome stop = body(*ahead[i])) return stop;
            if (Outcome stop = store(x, numeric::add(step, x))) return stop;
        }
    }
    return {};
}
