// SPDX-License-Identifier: MIT
#include "surface/KeepingSurface.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using R = RecordingSurface;

// Bit for bit: -0 is not 0.
bool same(float a, float b) {
    // Comparing bits also makes a NaN the same as itself, so a repeated call that holds one is
    // still recognised as a repeat.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The types must agree as well as the values: a kept float 1 is not the same as a double 1. Text
// is compared by content, which lets a kept string be checked against the caller's view without a
// copy.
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

bool sameCall(const R::Call& kept, const R::Call& call) {
    // The std::get below relies on this: once the indices agree, `call` holds the same type as
    // `kept` and the access cannot throw.
    if (kept.index() != call.index()) return false;
    return std::visit(
        [&call](const auto& k) {
            using T = std::decay_t<decltype(k)>;
            const T& c = std::get<T>(call);
            if constexpr (std::is_same_v<T, R::ScaleCall>) {
                return k.x1 == c.x1 && k.y1 == c.y1 && k.x2 == c.x2 && k.y2 == c.y2;
            } else if constexpr (std::is_same_v<T, R::LineCall>) {
                return same(k.x1, c.x1) && same(k.y1, c.y1) && same(k.x2, c.x2) && same(k.y2, c.y2);
            } else if constexpr (std::is_same_v<T, R::PSetCall>) {
                return same(k.x, c.x) && same(k.y, c.y);
            } else if constexpr (std::is_same_v<T, R::CircleCall>) {
                return same(k.x, c.x) && same(k.y, c.y) && same(k.radius, c.radius);
            } else {
                return k.items == c.items;
            }
        },
        kept);
}

R::Call printCall(std::span<const PrintItem> items) {
    R::PrintCall call;
    call.items.reserve(items.size());
    for (const PrintItem& item : items) {
        std::visit(
            [&call](auto v) {
                // The caller's text is only viewed, so it is copied into a string the kept call
                // owns; numbers are taken over in their own type.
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

// A Line does not count here, so a Print that follows only a Scale and Lines is still taken to
// depend on an earlier position.
bool setsPosition(const R::Call& call) {
    return std::holds_alternative<R::PSetCall>(call) || std::holds_alternative<R::CircleCall>(call);
}

}  // namespace

void KeepingSurface::drawKeptOn(Surface& target) const {
    for (const R::Call& call : kept_) static_cast<void>(replay(call, target));
}

Status KeepingSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // The target goes first and the call is kept only when it succeeds, so a refused call is not
    // replayed later. The other operations follow the same order.
    const Status status = target_->Scale(x1, y1, x2, y2);
    if (status == Status::Ok) keep(R::ScaleCall{x1, y1, x2, y2});
    return status;
}

Status KeepingSurface::Line(float x1, float y1, float x2, float y2) {
    const Status status = target_->Line(x1, y1, x2, y2);
    if (status == Status::Ok) keep(R::LineCall{x1, y1, x2, y2});
    return status;
}

Status KeepingSurface::PSet(float x, float y) {
    const Status status = target_->PSet(x, y);
    if (status == Status::Ok) keep(R::PSetCall{x, y});
    return status;
}

Status KeepingSurface::Circle(float x, float y, float radius) {
    const Status status = target_->Circle(x, y, radius);
    if (status == Status::Ok) keep(R::CircleCall{x, y, radius});
    return status;
}

Status KeepingSurface::Print(std::span<const PrintItem> items) {
    const Status status = target_->Print(items);
    if (status != Status::Ok) return status;
    // A repeated Print is told without copying its texts.
    if (figureStart_ != kNone) {
        // The place in the figure where this Print would be the next repeat. When the whole figure
        // has been matched, it equals kept_.size() and there is nothing to compare, so the Print
        // goes on to keep().
        const std::size_t next = figureStart_ + repeated_;
        if (next < kept_.size()) {
            const auto* kept = std::get_if<R::PrintCall>(&kept_[next]);
            if (kept != nullptr && kept->items.size() == items.size() &&
                std::equal(kept->items.begin(), kept->items.end(), items.begin(), sameItem)) {
                ++repeated_;
                return status;
            }
        }
    }
    keep(printCall(items));
    return status;
}

// `repeated_` counts how many calls of the current figure, from its Scale on, the latest run has
// matched. With Scale, Line, PSet kept, a second Scale and Line bring it to 2 and add nothing. If
// a Circle comes next, Scale and Line are kept again before it, and these three become the current
// figure.
void KeepingSurface::keep(const R::Call& call) {
    if (figureStart_ != kNone) {
        const std::size_t figureLength = kept_.size() - figureStart_;
        if (repeated_ < figureLength && sameCall(kept_[figureStart_ + repeated_], call)) {
            ++repeated_;
            return;
        }
        if (sameCall(kept_[figureStart_], call)) {
            // The figure again from its Scale: what the run before drew is in it already.
            repeated_ = 1;
            return;
        }
        if (repeated_ < figureLength) {
            // A part of the figure, then something new: the new call depends on
            // where that part left the position, so the part is kept before it.
            const auto first = kept_.begin() + static_cast<std::ptrdiff_t>(figureStart_);
            // Copied out first, because append() grows kept_ and may move its storage, which would
            // leave iterators into it dangling.
            std::vector<R::Call> part(first, first + static_cast<std::ptrdiff_t>(repeated_));
            figureStart_ = kNone;
            for (R::Call& c : part) append(std::move(c));
        }
    }
    // When the whole figure had been matched, the new call simply extends it: Scale, Line, Scale,
    // Line, Circle is kept as Scale, Line, Circle.
    append(call);
}

void KeepingSurface::append(R::Call call) {
    // A Scale starts a new figure at the index it is about to take, with no position set in it
    // yet.
    if (std::holds_alternative<R::ScaleCall>(call)) {
        figureStart_ = kept_.size();
        positionSet_ = false;
    } else if (figureStart_ != kNone) {
        if (setsPosition(call)) positionSet_ = true;
        // A Print that reads a position from before the figure ties the figure to it.
        if (std::holds_alternative<R::PrintCall>(call) && !positionSet_) figureStart_ = kNone;
    }
    kept_.push_back(std::move(call));
    // The figure just kept counts as fully matched, so the next call either starts it over or
    // extends it.
    if (figureStart_ != kNone) repeated_ = kept_.size() - figureStart_;
}
