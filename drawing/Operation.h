// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every operation a surface offers, named once: the enum, the names in
// transcripts and messages, and the tallies in tests all come from this list.
#define PLOT_SURFACE_OPERATIONS(M) M(Scale) M(Line) M(PSet) M(Circle) M(Print)

enum class Operation : std::uint8_t {
#define PLOT_OPERATION_ENUM(name) name,
    PLOT_SURFACE_OPERATIONS(PLOT_OPERATION_ENUM)
#undef PLOT_OPERATION_ENUM
};

inline constexpr std::array<std::string_view, 5> kOperationNames = {
#define PLOT_OPERATION_NAME(name) #name,
    PLOT_SURFACE_OPERATIONS(PLOT_OPERATION_NAME)
#undef PLOT_OPERATION_NAME
};

inline constexpr std::size_t kOperationCount = kOperationNames.size();

constexpr std::string_view operationName(Operation op) {
    return kOperationNames[static_cast<std::size_t>(op)];
}
