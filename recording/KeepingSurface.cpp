// SPDX-License-Identifier: MIT
#include "recording/KeepingSurface.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "drawing/FloatingPointEnvironment.h"

namespace {

using R = RecordingSurface;

// Bit for bit: -0 is not 0.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameItem(const R::Item& kept, const PrintItem& item) {
    if (const auto* text = std::get_if<std::string>(&kept)) {
        const auto* other = std::get_if<std::string_view>(&item);
        return other != nullptr && *text == *other;
    }
    if (const auto* single = std::get_if<float>(&kept)) {
        const auto* other = std::get_if<float>(&item);
        return other != nullptr && same(*single, *other);
    }
    const auto* other = std::get_if<double>(&item);
    return other != nullptr && same(std::get<double>(kept), *other);
}

bool sameArgs(const R::ScaleCall& a, const R::ScaleCall& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
bool sameArgs(const R::LineCall& a, const R::LineCall& b) {
    return same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2);
}
bool sameArgs(const R::PSetCall& a, const R::PSetCall& b) {
    return same(a.x, b.x) && same(a.y, b.y);
}
bool sameArgs(const R::CircleCall& a, const R::CircleCall& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.radius, b.radius);
}
bool sameArgs(const R::PrintCall& a, std::span<const PrintItem> items) {
    return a.items.size() == items.size() &&
           std::equal(a.items.begin(), a.items.end(), items.begin(), sameItem);
}

R::PrintCall printCall(std::span<const PrintItem> items) {
    R::PrintCall call;
    call.items.reserve(items.size());
    for (const PrintItem& item : items) {
        std::visit(
            [&call](auto v) {
                if constexpr (std::is_same_v<decltype(v), std::string_view>) {
                    call.items.emplace_back(std::string(v));
                } else {
                    call.items.emplace_back(v);
                }
            },
            item);
    }
    return call;
}

// Whether a call is of kind T: a kept call asks its variant, a new one its type.
template <class T>
bool holds(const R::Call& call) {
    return std::holds_alternative<T>(call);
}
template <class T, class Call>
bool holds(const Call& /*call*/) {
    return std::is_same_v<T, Call>;
}

template <class Call>
bool setsPosition(const Call& call) {
    return holds<R::PSetCall>(call) || holds<R::CircleCall>(call);
}

}  // namespace

void KeepingSurface::drawKeptOn(Surface& target) const {
    // The pixels of a replay are those of the press: made in the same modes.
    const FloatingPointEnvironment ieee;
    for (const R::Call& call : kept_) static_cast<void>(replay(call, target));
}

Status KeepingSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const Status status = target_->Scale(x1, y1, x2, y2);
    const R::ScaleCall call{x1, y1, x2, y2};
    if (status == Status::Ok && !repeats<R::ScaleCall>(call)) {
        // The latest figure's Scale again: a new run of it begins, and what the
        // run before drew is in the figure already.
        const auto* start =
            figureStart_ != kNone ? std::get_if<R::ScaleCall>(&kept_[figureStart_]) : nullptr;
        if (start != nullptr && sameArgs(*start, call)) {
            repeated_ = 1;
        } else {
            keepNew(call);
        }
    }
    return status;
}

Status KeepingSurface::Line(float x1, float y1, float x2, float y2) {
    const Status status = target_->Line(x1, y1, x2, y2);
    const R::LineCall call{x1, y1, x2, y2};
    if (status == Status::Ok && !repeats<R::LineCall>(call)) keepNew(call);
    return status;
}

Status KeepingSurface::PSet(float x, float y) {
    const Status status = target_->PSet(x, y);
    const R::PSetCall call{x, y};
    if (status == Status::Ok && !repeats<R::PSetCall>(call)) keepNew(call);
    return status;
}

Status KeepingSurface::Circle(float x, float y, float radius) {
    const Status status = target_->Circle(x, y, radius);
    const R::CircleCall call{x, y, radius};
    if (status == Status::Ok && !repeats<R::CircleCall>(call)) keepNew(call);
    return status;
}

Status KeepingSurface::Print(std::span<const PrintItem> items) {
    const Status status = target_->Print(items);
    // A repeated Print is told without copying its texts.
    if (status == Status::Ok && !repeats<R::PrintCall>(items)) keepNew(printCall(items));
    return status;
}

template <class Call, class Args>
bool KeepingSurface::repeats(const Args& args) {
    if (figureStart_ == kNone) return false;
    const std::size_t next = figureStart_ + repeated_;
    if (next >= kept_.size()) return false;
    const auto* kept = std::get_if<Call>(&kept_[next]);
    if (kept == nullptr || !sameArgs(*kept, args)) return false;
    ++repeated_;
    return true;
}

template <class Call>
void KeepingSurface::keepNew(Call&& call) {
    if (figureStart_ != kNone && repeated_ < kept_.size() - figureStart_) {
        // A part of the figure, then something new: the new call depends on
        // where that part left the position, so the part is kept before it.
        const auto first = kept_.begin() + static_cast<std::ptrdiff_t>(figureStart_);
        std::vector<R::Call> part(first, first + static_cast<std::ptrdiff_t>(repeated_));
        figureStart_ = kNone;
        for (R::Call& c : part) append(std::move(c));
    }
    append(std::forward<Call>(call));
}

template <class Call>
void KeepingSurface::append(Call&& call) {
    if (holds<R::ScaleCall>(call)) {
        figureStart_ = kept_.size();
        positionSet_ = false;
    } else if (figureStart_ != kNone) {
        if (setsPosition(call)) positionSet_ = true;
        // A Print that reads a position from before the figure ties the figure to it.
        if (holds<R::PrintCall>(call) && !positionSet_) figureStart_ = kNone;
    }
    kept_.emplace_back(std::forward<Call>(call));
    if (figureStart_ != kNone) repeated_ = kept_.size() - figureStart_;
}
