// SPDX-License-Identifier: MIT
#pragma once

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
