// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Where each stage of a press lies in its stream of operations, found by
// counting: a test that fails "the k-th PSet of the cubic" counts from here.
enum class Stage { Coordinates, Axes, TickMarks, Cubic, Circle, Marks, HatchLeft, HatchRight };

struct StageSpan {
    Stage stage;
    std::string_view name;
    std::size_t first;   // operations before the stage
    std::size_t length;  // operations the stage issues
};

inline constexpr std::array<StageSpan, 8> kStages = {{
    {Stage::Coordinates, "coordinates", 0, 1},
    {Stage::Axes, "axes", 1, 2},
    {Stage::TickMarks, "tick marks", 3, 42},
    {Stage::Cubic, "cubic", 45, 6001},
    {Stage::Circle, "circle", 6046, 4000},
    {Stage::Marks, "marks", 10046, 10},
    {Stage::HatchLeft, "left hatching", 10056, 9},
    {Stage::HatchRight, "right hatching", 10065, 9},
}};

constexpr const StageSpan& stageSpan(Stage stage) {
    return kStages[static_cast<std::size_t>(stage)];
}

// Operations up to the stage's last one: the number of that last one, from 1.
constexpr std::size_t stageEnd(Stage stage) {
    return stageSpan(stage).first + stageSpan(stage).length;
}

inline constexpr std::size_t kOperationsPerPress = stageEnd(Stage::HatchRight);
