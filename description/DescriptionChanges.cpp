// SPDX-License-Identifier: MIT
#include "description/DescriptionChanges.h"

#include <utility>

#include "description/FigureDescription.h"

bool DescriptionChanges::changed(std::span<const RecordingSurface::Call> calls, bool listening) {
    const std::size_t before = std::exchange(shown_, calls.size());
    if (!listening || calls.size() == before) return false;
    return describeFigure(calls.first(before)) != describeFigure(calls);
}
