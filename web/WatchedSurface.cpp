// SPDX-License-Identifier: MIT
#include "web/WatchedSurface.h"

#include <utility>

// Each drawing call goes through begin(), which records the operation and counts the call before
// the target sees it. A status other than Ok goes straight back to the caller and the target is
// not called.
Status WatchedSurface::begin(Operation op) {
    current_ = op;
    // Counted from 1 after startPress(), so the initial plannedCall_ of 0 means no plan; plan(3,
    // Plan::Fail) lets two calls through and fails the third.
    if (++calls_ != plannedCall_) return Status::Ok;
    // Once: the next press draws the whole figure.
    const Plan plan = std::exchange(plan_, Plan::Draw);
    switch (plan) {
        case Plan::Draw:
            return Status::Ok;
        case Plan::Fail:
            return Status::Failed;
        case Plan::NoMemory:
            return Status::NoMemory;
        case Plan::Trap:
            // current_ was set on entry, so it already names this operation when the module stops.
            __builtin_trap();
    }
    return Status::Ok;
}

Status WatchedSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const Status s = begin(Operation::Scale);
    return s != Status::Ok ? s : target_->Scale(x1, y1, x2, y2);
}

Status WatchedSurface::Line(float x1, float y1, float x2, float y2) {
    const Status s = begin(Operation::Line);
    return s != Status::Ok ? s : target_->Line(x1, y1, x2, y2);
}

Status WatchedSurface::PSet(float x, float y) {
    const Status s = begin(Operation::PSet);
    return s != Status::Ok ? s : target_->PSet(x, y);
}

Status WatchedSurface::Circle(float x, float y, float radius) {
    const Status s = begin(Operation::Circle);
    return s != Status::Ok ? s : target_->Circle(x, y, radius);
}

Status WatchedSurface::Print(std::span<const PrintItem> items) {
    const Status s = begin(Operation::Print);
    return s != Status::Ok ? s : target_->Print(items);
}
