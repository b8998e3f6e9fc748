// SPDX-License-Identifier: MIT
#include "description/Wording.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace wording {

namespace {

// Handed in once at start, read from any thread that describes.
std::atomic<Translation> handed{nullptr};

// The English source's own plural: "(s)" is "s" unless the count is one.
std::string english(std::string_view source, int n) {
    std::string text;
    text.reserve(source.size() + 8);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // A count below zero turns both markers off, so "%n" and "(s)" stay as written. With "%n
        // point(s)", 1 gives "1 point", while 0 and 3 give "0 points" and "3 points". Near the end
        // of the text substr just returns fewer characters, which match neither marker.
        if (n >= 0 && source.substr(i, 2) == "%n") {
            text += std::to_string(n);
            ++i;
        } else if (n >= 0 && source.substr(i, 3) == "(s)") {
            if (n != 1) text += 's';
            i += 2;
        } else {
            text += source[i];
        }
    }
    return text;
}

}  // namespace

void handTranslation(Translation translation) {
    handed.store(translation);
}

std::string said(const char* context, const char* source, int n) {
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // hands in a new translation meanwhile.
    if (const Translation translation = handed.load()) {
        std::string translated = translation(context, source, n);
        if (!translated.empty()) return translated;
    }
    return english(source, n);
}

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> given(args);
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        // An index of given.size() means there is nothing to fill in: a marker without its
        // argument stays in the text. Just one digit is read, so "%10" is "%1" followed by "0".
        const auto index = marker ? static_cast<std::size_t>(pattern[i + 1] - '1') : given.size();
        if (index < given.size()) {
            text += given[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace wording
