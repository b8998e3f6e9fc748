// SPDX-License-Identifier: MIT
#include "pixels/PixelPrimitives.h"

namespace pixels {

// Each round tags both ends with the edges they lie beyond and moves one outside end onto one such
// edge. The ends are cut in place, so they may have moved even when the result is false.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, ClipBox box) {
    enum : unsigned { Left = 1, Right = 2, Above = 4, Below = 8 };
    auto code = [&box](double x, double y) {
        return (x < box.xmin ? Left : 0u) | (x > box.xmax ? Right : 0u) |
               (y < box.ymin ? Above : 0u) | (y > box.ymax ? Below : 0u);
    };
    // Each round moves one end onto an edge; four edges, two ends.
    for (int round = 0; round < 8; ++round) {
        const unsigned c1 = code(x1, y1);
        const unsigned c2 = code(x2, y2);
        if ((c1 | c2) == 0) return true;
        // Both ends lie beyond the same edge, so the segment cannot enter the box.
        if ((c1 & c2) != 0) return false;
        const unsigned out = c1 != 0 ? c1 : c2;
        double x = 0.0;
        double y = 0.0;
        if ((out & Above) != 0) {
            // Only one end is above here, so y2 - y1 is not zero. From (0, -5) to (10, 5) with
            // ymin 0, x becomes 10 * (5 / 10) = 5.
            x = x1 + (x2 - x1) * ((box.ymin - y1) / (y2 - y1));
            y = box.ymin;
        } else if ((out & Below) != 0) {
            x = x1 + (x2 - x1) * ((box.ymax - y1) / (y2 - y1));
            y = box.ymax;
        } else if ((out & Left) != 0) {
            y = y1 + (y2 - y1) * ((box.xmin - x1) / (x2 - x1));
            x = box.xmin;
        } else {
            y = y1 + (y2 - y1) * ((box.xmax - x1) / (x2 - x1));
            x = box.xmax;
        }
        if (out == c1) {
            x1 = x;
            y1 = y;
        } else {
            x2 = x;
            y2 = y;
        }
    }
    return false;
}

}  // namespace pixels
