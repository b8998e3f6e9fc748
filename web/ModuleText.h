// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// The one text the module hands its page at a time: an export fills it and
// the page reads its bytes (UTF-8) before it calls the next.
namespace module_text {

void hand(std::string text);
[[nodiscard]] const char* data();
[[nodiscard]] std::size_t size();

}  // namespace module_text
