// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The resident set of this process in KiB, from /proc/self/statm; 0 when it
// cannot be read.
[[nodiscard]] std::uint64_t residentKiB();
