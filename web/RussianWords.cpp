// SPDX-License-Identifier: MIT
#include "web/RussianWords.h"

#include <array>
#include <string>
#include <string_view>

#include "description/Wording.h"

namespace {

struct Row {
    std::string_view context;
    std::string_view source;
    // One, few and many, as a Russian count takes them; the same three times
    // for a message with no count.
    std::array<std::string_view, 3> forms;
};

constexpr Row kRows[] = {
#include "russian-words.inc"
};

// Which form a Russian count takes, by the rule Qt's translations follow.
std::size_t formOf(int n) {
    constexpr int kTen = 10;
    constexpr int kHundred = 100;
    const int last = n % kTen;
    const int lastTwo = n % kHundred;
    if (last == 1 && lastTwo != 11) return 0;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

std::string russian(const char* context, const char* source, int n) {
    for (const Row& row : kRows) {
        if (row.context != context || row.source != source) continue;
        std::string text(row.forms[n >= 0 ? formOf(n) : 0]);
        if (n < 0) return text;
        const std::size_t at = text.find("%n");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
        return text;
    }
    return {};
}

}  // namespace

void speakRussian(bool russianWords) {
    wording::handTranslation(russianWords ? &russian : nullptr);
}
