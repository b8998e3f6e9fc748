// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// The operations of one whole press, as tests/golden/press.txt holds them.
inline constexpr std::size_t kOperationsPerPress = 10074;

[[nodiscard]] std::vector<std::string> linesOf(const std::string& text);

// How far a stream is from the golden one, told in a line a reader can act on:
// how many lines differ and the first of them.
[[nodiscard]] testing::AssertionResult matchesGolden(const std::vector<std::string>& lines);
