// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <variant>

// One item of a Print, kept in the type it was handed in: a text (UTF-8, by
// reference, valid for the call only), a 32-bit float or a 64-bit float.
using PrintItem = std::variant<std::string_view, float, double>;
