// SPDX-License-Identifier: MIT
// Built with the project's flags: a square and a root through pow() that the
// compiler must leave as calls.
#include <cmath>

double probeSquare(double x) {
    return std::pow(x, 2.0);
}
double probeRoot(double x) {
    return std::pow(x, 0.5);
}
