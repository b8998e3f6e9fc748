// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The description's words in the listener's language. They are written in
// English; whoever shows them may hand in a translation (the window hands
// Qt's), in which every text marked below is looked up whole.

// Marks a text for the translation tool without Qt: the same definitions as
// Qt's, so that either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif

namespace wording {

// The translation of `source` in `context`, its "%n" written as `n` (-1: no
// count), or an empty string where there is none.
using Translation = std::string (*)(const char* context, const char* source, int n);

// From now on texts are looked up in `translation`; nullptr: English alone.
void handTranslation(Translation translation);

// `source` in the listener's language: its translation, or else the English,
// with "%n" written as `n` and "(s)" as the count asks ("%n point(s)").
[[nodiscard]] std::string said(const char* context, const char* source, int n = -1);

// `pattern` with %1, %2, … replaced by `args` in one pass: an argument that
// holds a "%2" of its own is left as it is.
[[nodiscard]] std::string filled(std::string_view pattern,
                                 std::initializer_list<std::string_view> args);

}  // namespace wording
