// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>

#include "description/FigureDescription.h"
#include "recording/RecordingSurface.h"

// Whether the picture's words have changed since it last showed its drawing,
// for assistive technology to be told. What is kept only grows, so the words
// then are those of the calls kept then: nothing needs telling when nobody
// listens, and one that comes later has read the words of what it found.
class DescriptionChanges {
  public:
    // Takes the calls kept now; true when someone listens and their words,
    // with `curves` named, differ from those of the calls kept at the last call.
    [[nodiscard]] bool changed(std::span<const RecordingSurface::Call> calls,
                               std::span<const NamedCurve> curves, bool listening);

  private:
    std::size_t shown_ = 0;
};
