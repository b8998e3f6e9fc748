// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "recording/RecordingSurface.h"

// The text form of recorded calls, one line each, fields joined by one space:
//   Scale -3 3 3 -3
//   Line X1 Y1 X2 Y2
//   PSet X Y
//   Circle X Y R
//   Print ITEM [ITEM]
// Floats are written as the shortest decimal that reads back to the same
// float; a Print item is "text" in double quotes, d:<64-bit> or f:<32-bit>.
std::string transcriptLine(const RecordingSurface::Call& call);
std::string transcript(const std::vector<RecordingSurface::Call>& calls);
