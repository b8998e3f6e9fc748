// SPDX-License-Identifier: MIT
#include "description/DescriptionChanges.h"

#include <utility>

// Remembers how many calls were shown, even when nobody listens, and compares the words of that
// many first calls with those of all.
bool DescriptionChanges::changed(std::span<const RecordingSurface::Call> calls,
                                 std::span<const NamedCurve> curves, bool listening) {
    const std::size_t before = std::exchange(shown_, calls.size());
    if (!listening || calls.size() == before) return false;
    return describeFigure(calls.first(before), curves) != describeFigure(calls, curves);
}
