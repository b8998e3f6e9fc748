// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "description/FigureDescription.h"
#include "description/SpokenNumber.h"

// What a press that ended is told as, in the listener's language: the figure
// drawn and its crossings, said as `speech` says numbers, or, when it drew
// nothing new, that the same figure was drawn again.
[[nodiscard]] std::string noticeWords(const FigureDescription& figure, bool drewAnew,
                                      NumberSpeech speech);
