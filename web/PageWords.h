// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "description/FigureDescription.h"
#include "plot/PressFailure.h"

// What the page says in the listener's language, in the window's words: a
// press that ended (as the window's notice says it), a press that failed
// (as its failure box does) and what the button does.
[[nodiscard]] std::string pressWords(const FigureDescription& figure, bool drewAnew);
[[nodiscard]] std::string failureWords(const PressFailure& failure);
[[nodiscard]] std::string buttonWords();
