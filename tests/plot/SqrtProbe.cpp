// SPDX-License-Identifier: MIT
// A square root the compiler turns into this target's instruction: the pow()
// check must recognise it, or it could not see one in the plot code either.
#include <cmath>

double probeSquareRoot(double x) {
    return std::sqrt(x);
}
