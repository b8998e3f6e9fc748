// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// How many times operator new has run in this process so far. The bench
// binary replaces the global operator new and delete to count them.
[[nodiscard]] std::uint64_t allocationCount();
