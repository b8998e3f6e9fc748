// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A few operations whose IEEE results are known to the bit, computed here
// at run time: the figure depends on every bit, and a host whose
// WebAssembly engine spoils one must not draw it. Empty when all hold;
// otherwise the name of the first that did not.
[[nodiscard]] std::string spoiledArithmetic();
