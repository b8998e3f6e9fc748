// SPDX-License-Identifier: MIT
#include "support/FailingSurface.h"

// Lets every operation ask shouldFail first, then either returns Failed without touching the inner
// surface or forwards the arguments; once failedCall_ is set, every later call is forwarded.
bool FailingSurface::shouldFail(Operation op) {
    ++calls_;
    if (failedCall_ || calls_ <= rule_.after) return false;
    if (rule_.operation && *rule_.operation != op) return false;
    // Reached only by calls that pass both filters above: with after 45, operation PSet and
    // occurrence 3, the third PSet from call 46 on fails.
    if (++counted_ != rule_.occurrence) return false;
    failedCall_ = calls_;
    if (onFailure_) onFailure_();
    return true;
}

Status FailingSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (shouldFail(Operation::Scale)) return Status::Failed;
    return inner_.Scale(x1, y1, x2, y2);
}

Status FailingSurface::Line(float x1, float y1, float x2, float y2) {
    if (shouldFail(Operation::Line)) return Status::Failed;
    return inner_.Line(x1, y1, x2, y2);
}

Status FailingSurface::PSet(float x, float y) {
    if (shouldFail(Operation::PSet)) return Status::Failed;
    return inner_.PSet(x, y);
}

Status FailingSurface::Circle(float x, float y, float radius) {
    if (shouldFail(Operation::Circle)) return Status::Failed;
    return inner_.Circle(x, y, radius);
}

Status FailingSurface::Print(std::span<const PrintItem> items) {
    if (shouldFail(Operation::Print)) return Status::Failed;
    return inner_.Print(items);
}
