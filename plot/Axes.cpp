// SPDX-License-Identifier: MIT
#include "plot/Stages.h"

namespace {
// Same magnitude as the limits given to Scale, so the axes run exactly from edge to edge.
constexpr float kEdge = 3.0f;
}  // namespace

Outcome setUserCoordinates(Picture& picture) {
    return picture.Scale(-3, 3, 3, -3);
}

Outcome drawAxes(Picture& picture) {
    if (Outcome stop = picture.Line(-kEdge, 0.0f, kEdge, 0.0f)) return stop;
    return picture.Line(0.0f, -kEdge, 0.0f, kEdge);
}
