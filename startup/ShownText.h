// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A value the user gave (a setting, an argument, a display's name), as a line
// of ours shows it on a terminal: every control character, and every byte
// that is not part of UTF-8 text, written as an escape (\n, \t, \x1b), so
// that no value can move the cursor, recolour the terminal or start a line of
// its own; and cut short, so that one value cannot fill the screen.
namespace ShownText {

// How many characters of a value are shown before "...".
inline constexpr std::size_t kShownCharacters = 40;

// Between single quotes, a quote inside escaped: 'nan', '1\n2'.
[[nodiscard]] std::string quoted(std::string_view value);
// The same without the quotes, for a name inside a sentence: ":87".
[[nodiscard]] std::string printable(std::string_view value);

}  // namespace ShownText
