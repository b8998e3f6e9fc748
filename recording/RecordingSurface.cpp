// SPDX-License-Identifier: MIT
#include "recording/RecordingSurface.h"

#include <array>

// Turns calls on a surface into values in a list, and such values back into calls. Each operation
// appends one variant alternative to calls_; replay visits an alternative and makes the matching
// call on a target, handing back the target's status. Print needs a conversion each way, between
// views borrowed from the caller and strings owned by the list.
static_assert(std::variant_size_v<RecordingSurface::Call> == kOperationCount);
// operationOf casts the variant's index to Operation, so both must run in the same order. The
// count catches a missing alternative; this one catches a shift before PSet, which has to be at
// index 2.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Operation::PSet),
                                                        RecordingSurface::Call>,
                             RecordingSurface::PSetCall>);

Status RecordingSurface::Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    calls_.emplace_back(ScaleCall{x1, y1, x2, y2});
    return Status::Ok;
}

Status RecordingSurface::Line(float x1, float y1, float x2, float y2) {
    calls_.emplace_back(LineCall{x1, y1, x2, y2});
    return Status::Ok;
}

Status RecordingSurface::PSet(float x, float y) {
    calls_.emplace_back(PSetCall{x, y});
    return Status::Ok;
}

Status RecordingSurface::Circle(float x, float y, float radius) {
    calls_.emplace_back(CircleCall{x, y, radius});
    return Status::Ok;
}

Status RecordingSurface::Print(std::span<const PrintItem> items) {
    PrintCall call;
    call.items.reserve(items.size());
    for (const PrintItem& item : items) {
        if (const auto* text = std::get_if<std::string_view>(&item)) {
            call.items.emplace_back(std::string(*text));
        } else if (const auto* single = std::get_if<float>(&item)) {
            // A float is kept as a float: widened to double, 0.1 would later be written as
            // 0.10000000149011612.
            call.items.emplace_back(*single);
        } else {
            call.items.emplace_back(std::get<double>(item));
        }
    }
    calls_.emplace_back(std::move(call));
    return Status::Ok;
}

namespace {

using R = RecordingSurface;

// Rebuilds the items in their order. The texts are views into the call's own strings, so they are
// good only while the call is alive and unchanged.
Status replayPrint(const RecordingSurface::PrintCall& call, Surface& target) {
    std::vector<PrintItem> items;
    items.reserve(call.items.size());
    for (const RecordingSurface::Item& item : call.items) {
        if (const auto* text = std::get_if<std::string>(&item)) {
            items.emplace_back(std::string_view(*text));
        } else if (const auto* single = std::get_if<float>(&item)) {
            items.emplace_back(*single);
        } else {
            items.emplace_back(std::get<double>(item));
        }
    }
    return target.Print(items);
}

}  // namespace

Status replay(const RecordingSurface::Call& call, Surface& target) {
    return std::visit(
        [&target](const auto& c) -> Status {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, R::ScaleCall>) {
                return target.Scale(c.x1, c.y1, c.x2, c.y2);
            } else if constexpr (std::is_same_v<T, R::LineCall>) {
                return target.Line(c.x1, c.y1, c.x2, c.y2);
            } else if constexpr (std::is_same_v<T, R::PSetCall>) {
                return target.PSet(c.x, c.y);
            } else if constexpr (std::is_same_v<T, R::CircleCall>) {
                return target.Circle(c.x, c.y, c.radius);
            } else {
                // Only PrintCall is left here. An alternative added without its own branch fails
                // to compile, as replayPrint takes nothing else.
                return replayPrint(c, target);
            }
        },
        call);
}
